/*
 * Reads a table's row count and the size of its selection through the host's COM interfaces, then
 * builds one line of text from them and puts it in the control. The result of each host call goes
 * through check_method_call before it is used. The wording comes from string resources, the
 * numbers from decimal.
 */
#include <mfc_utils/controls/records_count.h>

#include <locale>
#include <sstream>
#include <string>

#include <host_interfaces.h>
#include <mfc_utils/frame/com_errors.h>
#include <mfc_utils/frame/resource_strings.h>
#include <mfc_utils/frame/text_conversion.h>
#include <mfc_utils/res/resource.h>

namespace mfc_utils {

namespace {

using namespace esriCarto;

// A count as plain decimal digits: the classic locale, so that a caller's global locale
// cannot add digit grouping.
std::wstring decimal(long value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return utils::multibyte_to_wide(text.str(), CP_THREAD_ACP);
}

// The noun follows the selected count, not the total: 1 of 120 takes the singular, 0 or 7 of 120
// the plural.
unsigned int noun_id(bool feature_class, long selected)
{
    if (feature_class)
        return selected == 1 ? IDS_NOUN_FEATURE : IDS_NOUN_FEATURES;
    return selected == 1 ? IDS_NOUN_RECORD : IDS_NOUN_RECORDS;
}

} // namespace

CRecordsCount::CRecordsCount() : m_totalRecords(0), m_selectedRecords(0)
{
}

CRecordsCount::~CRecordsCount() = default;

void CRecordsCount::attribute_table(const IAttributeTablePtr& layer)
{
    // Cleared first, so that neither a null layer nor a failing call leaves the counts of an
    // earlier table behind.
    m_totalRecords = 0;
    m_selectedRecords = 0;
    bool feature_class = false;
    if (layer) {
        ITable* raw_table = nullptr;
        utils::check_method_call(layer->get_AttributeTable(&raw_table), layer, __uuidof(IAttributeTable));
        ITablePtr table;
        // Attach takes over the reference the call returned without adding one; the smart pointer
        // releases it.
        table.Attach(raw_table);
        feature_class = utils::query_interface<IFeatureClassPtr>(table) != nullptr;
        if (table) {
            long rows = 0;
            utils::check_method_call(table->RowCount(nullptr, &rows), table, __uuidof(ITable));
            m_totalRecords = rows;
        }
        // An empty table skips the selection query, and its selected count stays 0.
        if (m_totalRecords > 0) {
            if (const ITableSelectionPtr selection = utils::query_interface<ITableSelectionPtr>(layer)) {
                ISelectionSet* raw_set = nullptr;
                utils::check_method_call(selection->get_SelectionSet(&raw_set), selection,
                                         __uuidof(ITableSelection));
                ISelectionSetPtr set;
                set.Attach(raw_set);
                if (set) {
                    long selected = 0;
                    utils::check_method_call(set->get_Count(&selected), set, __uuidof(ISelectionSet));
                    m_selectedRecords = selected;
                }
            }
        }
    }
    const std::wstring selected_text = utils::format_resource_string(
        IDS_SELECTED_FORMAT, utils::load_resource_string(noun_id(feature_class, m_selectedRecords)));
    const std::wstring text = L"(" + decimal(m_selectedRecords) + L"/" + decimal(m_totalRecords) + L" " +
                              selected_text + L")";
    // Without a window only the text is skipped; the counts are kept.
    if (::IsWindow(GetSafeHwnd()))
        SetWindowText(text.c_str());
}

} // namespace mfc_utils

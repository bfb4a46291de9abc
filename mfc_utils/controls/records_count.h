// mfc_utils::CRecordsCount: a static text showing how many rows of a host attribute table
// are selected, as "(7/120 features selected)".
#pragma once

#include <afxwin.h>
#include <esriCarto.h>
#include <mfc_utils/mfc_utils_api.h>

namespace mfc_utils {

class MFC_UTILS_API CRecordsCount : public CStatic {
public:
    CRecordsCount();
    ~CRecordsCount() override;

    // Counts the rows of `table` (borrowed; may be null) and its selection, keeps both
    // counts and shows them as the window text. Failures of the host's calls raise
    // _com_error; the counts then hold what was read before, the text is unchanged.
    void attribute_table(const esriCarto::IAttributeTablePtr& table);

    // The counts of the last attribute_table call (0 before any).
    long total_records() const { return m_totalRecords; }
    long selected_records() const { return m_selectedRecords; }

private:
    long m_totalRecords;
    long m_selectedRecords;
};

} // namespace mfc_utils

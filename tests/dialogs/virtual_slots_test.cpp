// The hooks of the dialog base classes sit in the v-table in their documented order, right
// after one another, so that a derived class built against that order calls the right one.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include <mfc_utils/mfc_utils.h>

namespace {

// The v-table index that a pointer to a virtual member function names. With this compiler
// (the Itanium C++ ABI) such a pointer holds 1 + the byte offset of the slot.
template <class MemberFunction>
std::ptrdiff_t slot_of(MemberFunction function)
{
    struct Representation {
        std::ptrdiff_t ptr;
        std::ptrdiff_t adjustment;
    };
    static_assert(sizeof(MemberFunction) == sizeof(Representation));
    Representation bits{};
    std::memcpy(&bits, &function, sizeof bits);
    EXPECT_EQ(1, bits.ptr % static_cast<std::ptrdiff_t>(sizeof(void*))) << "not a virtual function";
    return (bits.ptr - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// The hooks are private; overriding them publicly makes their slots nameable.
struct PageProbe : mfc_utils::CWizardBasePage {
    void on_activate() override {}
    bool on_next() override { return true; }
    bool on_back() override { return true; }
    unsigned int help_topic_id() const override { return 0; }
    unsigned int template_id() override { return 0; }
};

struct WizardProbe : mfc_utils::CWizardBaseDlg {
    WizardProbe() : CWizardBaseDlg(0, nullptr) {}
    std::wstring summary() override { return {}; }
    bool on_finish() override { return true; }
};

struct HeldProbe : mfc_utils::CPlaceheldBaseDlg {
    unsigned int template_id() override { return 0; }
};

TEST(DialogVirtualSlots, HooksFollowTheDialogsSlotsInOrder)
{
    // Each class's first hook takes the same slot, the first one after the platform
    // dialog's own.
    const std::ptrdiff_t first = slot_of(&HeldProbe::template_id);
    EXPECT_LT(slot_of(&CDialog::OnCancel), first);

    const std::ptrdiff_t page[] = {
        slot_of(&PageProbe::on_activate), slot_of(&PageProbe::on_next), slot_of(&PageProbe::on_back),
        slot_of(&PageProbe::help_topic_id), slot_of(&PageProbe::template_id),
    };
    for (std::size_t i = 0; i < std::size(page); ++i)
        EXPECT_EQ(first + static_cast<std::ptrdiff_t>(i), page[i]) << "page hook " << i;

    EXPECT_EQ(first, slot_of(&WizardProbe::summary));
    EXPECT_EQ(first + 1, slot_of(&WizardProbe::on_finish));
}

} // namespace

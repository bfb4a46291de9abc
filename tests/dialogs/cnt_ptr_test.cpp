// utils::cnt_ptr: ownership handed over by copies and assignments, and kept through the
// copies a growing std::vector makes.
#include <gtest/gtest.h>

#include <vector>

#include <mfc_utils/dialogs/cnt_ptr.h>

namespace {

// Counts deletions; the derived class proves the virtual destructor is the one called.
struct Counted {
    explicit Counted(int id, int& deleted) : id(id), deleted(&deleted) {}
    virtual ~Counted() { ++*deleted; }
    int id;
    int* deleted;
};

struct DerivedCounted : Counted {
    DerivedCounted(int id, int& deleted, int& derivedDeleted)
        : Counted(id, deleted), derivedDeleted(&derivedDeleted) {}
    ~DerivedCounted() override { ++*derivedDeleted; }
    int* derivedDeleted;
};

using Ptr = utils::cnt_ptr<Counted>;

TEST(CntPtr, CopiesHandTheObjectOverEvenFromConst)
{
    int deleted = 0;
    {
        const Ptr first(new Counted(1, deleted));
        Counted* const object = first.get();
        Ptr second(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(object, second.get());
        Ptr third(second);  // a copy of a copy: only the last one owns
        EXPECT_FALSE(second);
        EXPECT_EQ(1, third->id);
        EXPECT_EQ(1, (*third).id);
        EXPECT_EQ(0, deleted);
    }
    EXPECT_EQ(1, deleted);
}

TEST(CntPtr, AssignmentDeletesOnlyWhatItReplaces)
{
    struct Case {
        const char* name;
        bool targetHolds;
        bool sourceHolds;
        bool sameObject;
        int deletedByAssignment;
        bool targetHoldsAfter;
    } cases[] = {
        {"different objects", true, true, false, 1, true},
        {"into an empty one", false, true, false, 0, true},
        {"from an empty one", true, false, false, 1, false},
        {"both empty", false, false, false, 0, false},
        {"itself", true, true, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int deleted = 0;
        {
            Ptr target(c.targetHolds ? new Counted(1, deleted) : nullptr);
            Ptr source(c.sourceHolds ? new Counted(2, deleted) : nullptr);
            Ptr& from = c.sameObject ? target : source;
            Counted* const taken = from.get();
            target = from;
            EXPECT_EQ(c.deletedByAssignment, deleted);
            EXPECT_EQ(c.targetHoldsAfter, static_cast<bool>(target));
            EXPECT_EQ(taken, target.get());
            if (!c.sameObject) {
                EXPECT_FALSE(source);
            }
        }
        // Every object made is deleted exactly once.
        EXPECT_EQ(int(c.targetHolds) + int(c.sourceHolds), deleted);
    }
}

// The source may live inside the object being replaced, as in a list of owners that
// drops its head with `head = head->next`: the next object is taken before the head goes.
TEST(CntPtr, AssignmentFromInsideTheReplacedObject)
{
    struct Node {
        Node(int id, int& deleted, Node* next) : id(id), deleted(&deleted), next(next) {}
        virtual ~Node() { ++*deleted; }
        int id;
        int* deleted;
        utils::cnt_ptr<Node> next;
    };
    int deleted = 0;
    {
        utils::cnt_ptr<Node> head(new Node(1, deleted, new Node(2, deleted, new Node(3, deleted, nullptr))));
        head = head->next;
        EXPECT_EQ(1, deleted);
        ASSERT_TRUE(head);
        EXPECT_EQ(2, head->id);
        ASSERT_TRUE(head->next);
        EXPECT_EQ(3, head->next->id);
    }
    EXPECT_EQ(3, deleted);
}

TEST(CntPtr, DeletesThroughTheVirtualDestructor)
{
    int deleted = 0;
    int derivedDeleted = 0;
    { Ptr owner(new DerivedCounted(1, deleted, derivedDeleted)); }
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(1, derivedDeleted);
}

TEST(CntPtr, AGrowingVectorCarriesItsObjectsAlong)
{
    int deleted = 0;
    std::vector<Counted*> made;
    {
        std::vector<Ptr> owners;
        for (int id = 0; id < 100; ++id) {  // several reallocations
            made.push_back(new Counted(id, deleted));
            owners.push_back(Ptr(made.back()));
        }
        // Insertion in the middle shifts every later owner by assignment.
        made.insert(made.begin() + 10, new Counted(1000, deleted));
        owners.insert(owners.begin() + 10, Ptr(made[10]));
        EXPECT_EQ(0, deleted);
        ASSERT_EQ(made.size(), owners.size());
        for (std::size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i], owners[i].get()) << i;
        owners.erase(owners.begin());
        EXPECT_EQ(1, deleted);
    }
    EXPECT_EQ(101, deleted);
}

} // namespace

// utils::cnt_ptr: the sole owner of one polymorphic object, handed over on every copy.
#pragma once

namespace utils {

// Owns at most one object and deletes it (through T's virtual destructor) when it is
// destroyed. Copying hands the object over and leaves the source empty, even through a
// const reference, so owners can live in standard sequence containers: when a vector
// grows or inserts, its copies carry the objects along. There is no reference count.
template <class T>
class cnt_ptr {
public:
    cnt_ptr() noexcept = default;
    // Takes ownership of `object` (null allowed).
    explicit cnt_ptr(T* object) noexcept : m_object(object) {}
    cnt_ptr(const cnt_ptr& source) noexcept : m_object(source.m_object) { source.m_object = nullptr; }
    ~cnt_ptr() { delete m_object; }

    // Takes the source's object; the one held so far is deleted. Nothing changes when
    // both hold the same object (or none).
    cnt_ptr& operator=(const cnt_ptr& source) noexcept
    {
        if (source.m_object != m_object) {
            T* const previous = m_object;
            m_object = source.m_object;
            source.m_object = nullptr;
            delete previous;
        }
        return *this;
    }

    T* get() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    T* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

private:
    mutable T* m_object = nullptr;
};

} // namespace utils

#pragma once
// Owning containers of the property record: a pool of fixed slots (a freed slot is taken again
// by the next add) and an ordered list. Both own their objects, delete each exactly once and
// copy by cloning, so a copied record never shares a buyer, loan or entry with its source.

#include <array>
#include <cstddef>
#include <vector>

template <class T, std::size_t N> class CObjektPool
{
  public:
    CObjektPool() { m_Slots.fill(nullptr); }
    CObjektPool(const CObjektPool& other) : CObjektPool() { cloneFrom(other); }
    CObjektPool& operator=(const CObjektPool& other)
    {
        if (this != &other)
        {
            clear();
            cloneFrom(other);
        }
        return *this;
    }
    ~CObjektPool() { clear(); }

    static constexpr std::size_t size() { return N; }
    T* operator[](std::size_t i) const { return m_Slots[i]; }

    // The first free slot takes the object; null (and the object deleted) when all are taken.
    T* add(T* object)
    {
        for (T*& slot : m_Slots)
            if (!slot)
                return slot = object;
        delete object;
        return nullptr;
    }
    bool full() const
    {
        for (T* slot : m_Slots)
            if (!slot)
                return false;
        return true;
    }
    // Deletes the object in its first slot; an object not in the pool is left alone.
    void remove(T* object)
    {
        for (T*& slot : m_Slots)
            if (slot == object)
            {
                delete slot;
                slot = nullptr;
                return;
            }
    }
    void clear()
    {
        for (T*& slot : m_Slots)
        {
            delete slot;
            slot = nullptr;
        }
    }
    int count() const
    {
        int n = 0;
        for (T* slot : m_Slots)
            n += slot != nullptr;
        return n;
    }

  private:
    void cloneFrom(const CObjektPool& other)
    {
        for (std::size_t i = 0; i < N; ++i)
            m_Slots[i] = other.m_Slots[i] ? new T(*other.m_Slots[i]) : nullptr;
    }

    std::array<T*, N> m_Slots;
};

template <class T> class CObjektListe
{
  public:
    CObjektListe() = default;
    CObjektListe(const CObjektListe& other) { cloneFrom(other); }
    CObjektListe& operator=(const CObjektListe& other)
    {
        if (this != &other)
        {
            clear();
            cloneFrom(other);
        }
        return *this;
    }
    ~CObjektListe() { clear(); }

    using const_iterator = typename std::vector<T*>::const_iterator;
    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }
    std::size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }
    T* operator[](std::size_t i) const { return m_Items[i]; }

    T* push_back(T* object)
    {
        m_Items.push_back(object);
        return object;
    }
    // Deletes the first entry holding the object, keeping the order of the others.
    void remove(T* object)
    {
        for (auto it = m_Items.begin(); it != m_Items.end(); ++it)
            if (*it == object)
            {
                delete *it;
                m_Items.erase(it);
                return;
            }
    }
    void clear()
    {
        for (T* item : m_Items)
            delete item;
        m_Items.clear();
    }

  private:
    void cloneFrom(const CObjektListe& other)
    {
        m_Items.reserve(other.m_Items.size());
        for (T* item : other.m_Items)
            m_Items.push_back(new T(*item));
    }

    std::vector<T*> m_Items;
};

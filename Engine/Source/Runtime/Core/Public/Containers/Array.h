/*
 * Wraps a std::vector behind signed 32-bit indices and counts. Add, Emplace and AddDefaulted
 * report the index where the new element landed, and searches answer INDEX_NONE or null on a miss.
 * Element access and RemoveAt do no range check of their own, so callers use IsValidIndex where an
 * index may be out of range. Searching, removal by value and comparison rely on the element type's
 * own ==, so an array of FString matches text without regard to case.
 */
#pragma once

#include "HAL/Platform.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

// Dynamic array. Indices are int32, as game code expects; storage is a
// std::vector, so references are invalidated by growth exactly as usual.
template <typename T>
class TArray
{
public:
	using ElementType = T;
	using Iterator = typename std::vector<T>::iterator;
	using ConstIterator = typename std::vector<T>::const_iterator;

	TArray() = default;
	// Inside the parentheses Items is the parameter, which hides the member being initialised.
	TArray(std::initializer_list<T> Items) : Items(Items) {}
	TArray(const T* Data, int32 Count) : Items(Data, Data + Count) {}

	int32 Num() const { return static_cast<int32>(Items.size()); }
	bool IsEmpty() const { return Items.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }

	T& operator[](int32 Index) { return Items[static_cast<size_t>(Index)]; }
	const T& operator[](int32 Index) const { return Items[static_cast<size_t>(Index)]; }
	T* GetData() { return Items.data(); }
	const T* GetData() const { return Items.data(); }
	// Counts back from the end: with five elements, Last() is index 4 and Last(1) is index 3. The
	// array must hold more than IndexFromEnd elements.
	T& Last(int32 IndexFromEnd = 0) { return Items[Items.size() - 1 - IndexFromEnd]; }
	const T& Last(int32 IndexFromEnd = 0) const { return Items[Items.size() - 1 - IndexFromEnd]; }

	int32 Add(const T& Item) { Items.push_back(Item); return Num() - 1; }
	int32 Add(T&& Item) { Items.push_back(std::move(Item)); return Num() - 1; }
	template <typename... ArgTypes>
	int32 Emplace(ArgTypes&&... Args) { Items.emplace_back(std::forward<ArgTypes>(Args)...); return Num() - 1; }
	// Returns the index of the first new element: adding 2 to an array of 3 gives 3, and the new
	// ones sit at 3 and 4.
	int32 AddDefaulted(int32 Count = 1) { const int32 First = Num(); Items.resize(Items.size() + Count); return First; }
	int32 AddUnique(const T& Item)
	{
		const int32 Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Add(Item);
	}
	void Append(const TArray& Other) { Items.insert(Items.end(), Other.Items.begin(), Other.Items.end()); }
	void Insert(const T& Item, int32 Index) { Items.insert(Items.begin() + Index, Item); }

	int32 Find(const T& Item) const
	{
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			if (Items[Index] == Item) { return Index; }
		}
		return INDEX_NONE;
	}
	bool Contains(const T& Item) const { return Find(Item) != INDEX_NONE; }
	// The result points into the array's own storage, so adding or removing elements can leave it
	// dangling.
	template <typename Predicate>
	T* FindByPredicate(Predicate Pred)
	{
		for (T& Item : Items) { if (Pred(Item)) { return &Item; } }
		return nullptr;
	}

	// Removes every element equal to Item, keeping the order of the rest.
	int32 Remove(const T& Item)
	{
		const size_t Before = Items.size();
		// std::remove shifts the kept elements forward and returns their new end; erase then drops
		// the leftover tail, which is what shortens the array.
		Items.erase(std::remove(Items.begin(), Items.end(), Item), Items.end());
		return static_cast<int32>(Before - Items.size());
	}
	template <typename Predicate>
	int32 RemoveAll(Predicate Pred)
	{
		const size_t Before = Items.size();
		Items.erase(std::remove_if(Items.begin(), Items.end(), Pred), Items.end());
		return static_cast<int32>(Before - Items.size());
	}
	void RemoveAt(int32 Index, int32 Count = 1) { Items.erase(Items.begin() + Index, Items.begin() + Index + Count); }
	// Without slack the capacity is offered back; with it, reserve can only grow the capacity, so
	// a larger block stays.
	void Empty(int32 Slack = 0) { Items.clear(); if (Slack == 0) { Items.shrink_to_fit(); } else { Items.reserve(Slack); } }
	void Reset() { Items.clear(); }
	void Reserve(int32 Count) { Items.reserve(static_cast<size_t>(Count)); }
	void SetNum(int32 Count) { Items.resize(static_cast<size_t>(Count)); }
	void SetNumZeroed(int32 Count) { Items.resize(static_cast<size_t>(Count), T{}); }
	int32 Max() const { return static_cast<int32>(Items.capacity()); }

	template <typename Less>
	void StableSort(Less Pred) { std::stable_sort(Items.begin(), Items.end(), Pred); }
	void StableSort() { std::stable_sort(Items.begin(), Items.end()); }

	Iterator begin() { return Items.begin(); }
	Iterator end() { return Items.end(); }
	ConstIterator begin() const { return Items.begin(); }
	ConstIterator end() const { return Items.end(); }

	bool operator==(const TArray& Other) const { return Items == Other.Items; }
	bool operator!=(const TArray& Other) const { return !(*this == Other); }

	std::vector<T>& GetStdVector() { return Items; }
	const std::vector<T>& GetStdVector() const { return Items; }

private:
	std::vector<T> Items;
};

#pragma once

#include "Containers/Array.h"
#include "HAL/Platform.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"

#include <unordered_map>
#include <utility>

template <typename KeyType, typename ValueType>
struct TPair
{
	KeyType Key;
	ValueType Value;

	bool operator==(const TPair& Other) const { return Key == Other.Key && Value == Other.Value; }
};

// Map whose iteration follows insertion order. Adding under a key that is
// already present replaces that entry's value in place, keeping its position.
// Keys hash with GetTypeHash and compare with ==, so FString keys ignore case.
template <typename KeyType, typename ValueType>
class TMap
{
public:
	using ElementType = TPair<KeyType, ValueType>;

	int32 Num() const { return Pairs.Num(); }
	bool IsEmpty() const { return Pairs.IsEmpty(); }

	ValueType& Add(const KeyType& Key, const ValueType& Value)
	{
		if (ValueType* Existing = Find(Key))
		{
			*Existing = Value;
			return *Existing;
		}
		Index.emplace(Key, Pairs.Num());
		return Pairs[Pairs.Add(ElementType{Key, Value})].Value;
	}
	ValueType& Add(const KeyType& Key, ValueType&& Value)
	{
		if (ValueType* Existing = Find(Key))
		{
			*Existing = std::move(Value);
			return *Existing;
		}
		Index.emplace(Key, Pairs.Num());
		return Pairs[Pairs.Add(ElementType{Key, std::move(Value)})].Value;
	}
	ValueType& Add(const KeyType& Key) { return Add(Key, ValueType{}); }

	// Room for Count entries in all, so that filling a map of known size
	// neither moves its entries nor rehashes its index on the way.
	void Reserve(int32 Count)
	{
		Pairs.Reserve(Count);
		Index.reserve(static_cast<size_t>(Count));
	}

	ValueType& FindOrAdd(const KeyType& Key)
	{
		if (ValueType* Existing = Find(Key)) { return *Existing; }
		return Add(Key);
	}

	ValueType* Find(const KeyType& Key)
	{
		const auto Hit = Index.find(Key);
		return Hit == Index.end() ? nullptr : &Pairs[Hit->second].Value;
	}
	const ValueType* Find(const KeyType& Key) const
	{
		const auto Hit = Index.find(Key);
		return Hit == Index.end() ? nullptr : &Pairs[Hit->second].Value;
	}
	bool Contains(const KeyType& Key) const { return Index.find(Key) != Index.end(); }
	// The value under a key that must be present; a missing key ends the
	// process (use Find or FindOrAdd where it may be missing).
	ValueType& operator[](const KeyType& Key) { return *Checked(Find(Key)); }
	const ValueType& operator[](const KeyType& Key) const { return *Checked(Find(Key)); }
	ValueType FindRef(const KeyType& Key) const
	{
		const ValueType* Existing = Find(Key);
		return Existing ? *Existing : ValueType{};
	}

	// Removes the entry under Key, keeping the order of the others.
	int32 Remove(const KeyType& Key)
	{
		const auto Hit = Index.find(Key);
		if (Hit == Index.end()) { return 0; }
		Pairs.RemoveAt(Hit->second);
		RebuildIndex();
		return 1;
	}

	void Empty() { Pairs.Empty(); Index.clear(); }
	void Reset() { Pairs.Reset(); Index.clear(); }

	void GenerateKeyArray(TArray<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& Pair : Pairs) { OutKeys.Add(Pair.Key); }
	}
	void GenerateValueArray(TArray<ValueType>& OutValues) const
	{
		OutValues.Reset();
		for (const ElementType& Pair : Pairs) { OutValues.Add(Pair.Value); }
	}

	auto begin() { return Pairs.begin(); }
	auto end() { return Pairs.end(); }
	auto begin() const { return Pairs.begin(); }
	auto end() const { return Pairs.end(); }

	bool operator==(const TMap& Other) const { return Pairs == Other.Pairs; }

private:
	template <typename PointerType>
	static PointerType Checked(PointerType Value)
	{
		checkf(Value, TEXT("TMap: no entry under the requested key"));
		return Value;
	}

	struct FKeyHash
	{
		size_t operator()(const KeyType& Key) const { return GetTypeHash(Key); }
	};
	struct FKeyEqual
	{
		bool operator()(const KeyType& A, const KeyType& B) const { return A == B; }
	};

	void RebuildIndex()
	{
		Index.clear();
		for (int32 Position = 0; Position < Pairs.Num(); ++Position) { Index.emplace(Pairs[Position].Key, Position); }
	}

	TArray<ElementType> Pairs;
	std::unordered_map<KeyType, int32, FKeyHash, FKeyEqual> Index;
};

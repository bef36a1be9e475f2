#pragma once

#include <memory>
#include <utility>

// Shared ownership. A TSharedRef is a shared pointer that is never null by
// contract; both are std::shared_ptr underneath.
template <typename T>
using TSharedPtr = std::shared_ptr<T>;
template <typename T>
using TSharedRef = std::shared_ptr<T>;
template <typename T>
using TWeakPtr = std::weak_ptr<T>;
template <typename T>
using TUniquePtr = std::unique_ptr<T>;

template <typename T, typename... ArgTypes>
TSharedRef<T> MakeShared(ArgTypes&&... Args)
{
	return std::make_shared<T>(std::forward<ArgTypes>(Args)...);
}

template <typename T>
TSharedRef<T> MakeShareable(T* Object)
{
	return std::shared_ptr<T>(Object);
}

template <typename T, typename... ArgTypes>
TUniquePtr<T> MakeUnique(ArgTypes&&... Args)
{
	return std::make_unique<T>(std::forward<ArgTypes>(Args)...);
}

template <typename To, typename From>
TSharedPtr<To> StaticCastSharedPtr(const TSharedPtr<From>& Pointer)
{
	return std::static_pointer_cast<To>(Pointer);
}

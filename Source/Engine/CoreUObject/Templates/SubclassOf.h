#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

// A class restricted to T and its subclasses: any other class reads back as null.
template <class T>
class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(std::nullptr_t) {}
	TSubclassOf(UClass* From) : Class(From) {}
	template <class U>
		requires std::is_convertible_v<U*, T*>
	TSubclassOf(const TSubclassOf<U>& From) : Class(*From)
	{
	}

	TSubclassOf& operator=(UClass* From)
	{
		Class = From;
		return *this;
	}

	UClass* Get() const { return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr; }
	UClass* operator*() const { return Get(); }
	UClass* operator->() const { return Get(); }
	operator UClass*() const { return Get(); }
	T* GetDefaultObject() const
	{
		UClass* Result = Get();
		return Result ? static_cast<T*>(Result->GetDefaultObject()) : nullptr;
	}
	bool operator==(const TSubclassOf& Other) const { return Class == Other.Class; }
	// Takes the pointer as it is: against a const parameter, the built-in pointer comparison
	// through the conversion above ties with this one for a plain UClass* (C++20 overload rules).
	bool operator==(UClass* Other) const { return Get() == Other; }
	friend uint32 GetTypeHash(const TSubclassOf& Subclass) { return GetTypeHash(Subclass.Class); }

private:
	UClass* Class = nullptr;
};

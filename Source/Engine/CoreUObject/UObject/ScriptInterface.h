/*
 * Keeps a UObject pointer beside the address of one native interface of that object, so calling
 * the interface needs no new lookup. The typed template fills both halves when it is assigned a
 * raw pointer; the untyped base stores, compares and hashes them. Reads go through GetInterface,
 * which also looks at the object pointer.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

// An object and its native interface pointer.
class FScriptInterface
{
public:
	FScriptInterface() = default;
	FScriptInterface(UObject* InObject, void* InInterface) : ObjectPointer(InObject), InterfacePointer(InInterface) {}

	UObject* GetObject() const { return ObjectPointer; }
	UObject*& GetObjectRef() { return ObjectPointer; }
	// The object pointer decides: when it is nulled through GetObjectRef, this returns null
	// although InterfacePointer still holds the old address.
	void* GetInterface() const { return ObjectPointer ? InterfacePointer : nullptr; }
	void SetObject(UObject* InObject)
	{
		ObjectPointer = InObject;
		if (!InObject)
		{
			InterfacePointer = nullptr;
		}
	}
	void SetInterface(void* InInterface) { InterfacePointer = InInterface; }
	explicit operator bool() const { return GetInterface() != nullptr; }
	bool operator==(const FScriptInterface& Other) const { return GetInterface() == Other.GetInterface() && ObjectPointer == Other.ObjectPointer; }
	// Equal values have equal object pointers, so hashing the object alone agrees with operator==.
	friend uint32 GetTypeHash(const FScriptInterface& Instance) { return GetTypeHash(Instance.ObjectPointer); }

private:
	UObject* ObjectPointer = nullptr;
	void* InterfacePointer = nullptr;
};

template <class InterfaceType>
class TScriptInterface : public FScriptInterface
{
public:
	TScriptInterface() = default;
	TScriptInterface(std::nullptr_t) {}
	template <class U>
	TScriptInterface(U* Source)
	{
		*this = Source;
	}

	template <class U>
	TScriptInterface& operator=(U* Source)
	{
		UObject* Object = nullptr;
		// A source derived from UObject converts directly; any other type must offer _getUObject,
		// which is called only when Source is not null.
		if constexpr (std::is_base_of_v<UObject, U>)
		{
			Object = const_cast<UObject*>(static_cast<const UObject*>(Source));
		}
		else if (Source)
		{
			Object = Source->_getUObject();
		}
		SetObject(Object);
		// The address is looked up on the object for InterfaceType, even when Source already is an
		// interface pointer.
		SetInterface(Object ? Object->GetInterfaceAddress(InterfaceType::UClassType::StaticClass()) : nullptr);
		return *this;
	}
	TScriptInterface& operator=(std::nullptr_t)
	{
		SetObject(nullptr);
		return *this;
	}

	InterfaceType* GetInterface() const { return (InterfaceType*)FScriptInterface::GetInterface(); }
	InterfaceType* operator->() const { return GetInterface(); }
	InterfaceType& operator*() const { return *GetInterface(); }
	explicit operator bool() const { return GetInterface() != nullptr; }
	bool operator==(const InterfaceType* Other) const { return GetInterface() == Other; }
	bool operator==(std::nullptr_t) const { return GetInterface() == nullptr; }
	bool operator==(const TScriptInterface& Other) const { return FScriptInterface::operator==(Other); }
};

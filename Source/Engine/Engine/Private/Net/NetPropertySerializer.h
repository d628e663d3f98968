#pragma once

#include "CoreMinimal.h"
#include "Engine/NetSerialization.h"
#include "Net/NetObjectResolver.h"

class FNetPacketReader;
class FNetPacketWriter;
class FProperty;
class UFunction;
class UScriptStruct;

// What reading one value found besides the value itself.
struct FNetReadContext
{
	explicit FNetReadContext(INetObjectResolver& InResolver) : Resolver(InResolver) {}

	INetObjectResolver& Resolver;
	// A reference named a network object not known here; it reads as null for now.
	bool bUnmapped = false;
	// Well-formed but not acceptable (an enum value the enum does not define, a struct whose own
	// net serializer refused the value).
	bool bRejected = false;
};

namespace UE::Net
{
	// The members of a struct that travel (not RepSkip, of a kind that can travel), in order.
	ENGINE_API const TArray<const FProperty*>& GetNetMembers(const UScriptStruct* Struct);
	// Maps, sets, delegates and interfaces do not travel.
	ENGINE_API bool CanNetSerialize(const FProperty* Property);
	// Whether what WriteNetValue writes for one element follows from the element's own bytes
	// alone (numbers, bools, enums, names, and structs of those), so equal bytes give equal net
	// bytes. Not for references (their form depends on the ids the peer knows), strings, texts
	// or arrays, whose contents live outside the element.
	ENGINE_API bool IsPlainNetValue(const FProperty* Property);
	// One element of Property stored at Value.
	ENGINE_API void WriteNetValue(const FProperty* Property, const void* Value, FNetPacketWriter& Writer, INetObjectResolver& Resolver);
	// Reads one element into Value, a constructed value of the property's type. False when the
	// data is malformed: truncated, a count over the limits or a bad encoding. A reference to
	// an object of the wrong class reads as null.
	ENGINE_API bool ReadNetValue(const FProperty* Property, void* Value, FNetPacketReader& Reader, FNetReadContext& Context);

	// The parameters a remote call sends, in order; false when one of them cannot travel.
	ENGINE_API bool GetRemoteCallParams(const UFunction* Function, TArray<const FProperty*>& OutParams);
}

// Storage for one value of a property (all its array elements), constructed and destroyed with it.
class ENGINE_API FNetPropertyValue
{
public:
	explicit FNetPropertyValue(const FProperty* InProperty);
	~FNetPropertyValue();
	FNetPropertyValue(const FNetPropertyValue&) = delete;
	FNetPropertyValue& operator=(const FNetPropertyValue&) = delete;

	void* Get() { return Data; }
	const void* Get() const { return Data; }

private:
	const FProperty* Property = nullptr;
	void* Data = nullptr;
};

// A parameter block of a function, constructed and destroyed with it.
class ENGINE_API FNetParmsBuffer
{
public:
	explicit FNetParmsBuffer(const UFunction* InFunction);
	~FNetParmsBuffer();
	FNetParmsBuffer(const FNetParmsBuffer&) = delete;
	FNetParmsBuffer& operator=(const FNetParmsBuffer&) = delete;

	void* Get() { return Data; }

private:
	const UFunction* Function = nullptr;
	void* Data = nullptr;
};

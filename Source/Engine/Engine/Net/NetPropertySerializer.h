#pragma once

#include "CoreMinimal.h"

class FNetPacketReader;
class FNetPacketWriter;
class FProperty;
class UFunction;
class UObject;

// Turns object references into something the peer can resolve, and back.
class INetObjectResolver
{
public:
	virtual ~INetObjectResolver() = default;
	virtual void WriteObjectRef(FNetPacketWriter& Writer, UObject* Object) = 0;
	// bOutUnmapped: the reference names a network object this side does not know (yet).
	virtual UObject* ReadObjectRef(FNetPacketReader& Reader, bool& bOutUnmapped) = 0;
};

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
	// Longest array a value may hold on the wire.
	inline constexpr int32 MaxNetArrayNum = 65535;
	// Longest string, in bytes of its UTF-8 form, that a struct's own net serializer accepts.
	inline constexpr int32 MaxNetStringLength = 65535;

	// Maps, sets, delegates and interfaces do not travel.
	ENGINE_API bool CanNetSerialize(const FProperty* Property);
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

#pragma once

#include "CoreMinimal.h"

// The network's map of objects a struct's own net serializer may use; the in-process and socket
// drivers pass none, so such serializers carry no object references.
class UPackageMap;

// What a reflected struct brings of its own. A struct opts in by specialising
// TStructOpsTypeTraits over TStructOpsTypeTraitsBase2 and setting the flag:
//   template <> struct TStructOpsTypeTraits<FMyStruct> : TStructOpsTypeTraitsBase2<FMyStruct>
//   { enum { WithNetSerializer = true }; };
// WithNetSerializer: bool NetSerialize(FArchive& Ar, UPackageMap* Map, bool& bOutSuccess) writes
// and reads the struct in replicated properties and remote-call parameters, in place of its
// reflected members. It answers false when the bytes are malformed (the message is dropped as
// malformed) and clears bOutSuccess when it read a well-formed value it does not accept (the
// property update or the call is refused).
// WithNoInitConstructor: the struct has a constructor taking EForceInit, and reflection builds
// every value it makes itself with it (remote-call parameters, container elements, property
// values to be filled): for a struct whose default constructor does more than make a value, such
// as taking the next id of a serial.
template <typename T>
struct TStructOpsTypeTraitsBase2
{
	enum
	{
		WithNetSerializer = false,
		WithNoInitConstructor = false,
	};
};

template <typename T>
struct TStructOpsTypeTraits : public TStructOpsTypeTraitsBase2<T>
{
};

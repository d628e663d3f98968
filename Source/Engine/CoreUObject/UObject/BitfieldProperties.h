#pragma once

#include "CoreMinimal.h"

class UClass;
class UObject;

namespace UE::CoreUObject::Private
{
	// Which byte and bit the compiler gave a bitfield bool can only be read off a real object of
	// its class, so its property waits until the first one is constructed. Object is that first
	// object of Class (or of a subclass); the bitfields of Class and its supers still waiting learn
	// their place from it, and its values stay as they were.
	void ResolvePendingBitfields(UClass* Class, UObject* Object);
}

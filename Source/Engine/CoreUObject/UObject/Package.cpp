/*
 * Passes the internal construction tag to UObject and adds nothing else.
 */
#include "UObject/Package.h"

UPackage::UPackage(EInternalConstruct)
	: UObject(InternalConstruct)
{
}

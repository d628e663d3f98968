/*
 * Provides the field class definition for the multicast delegate property type.
 */
#include "UObject/MulticastDelegateProperty.h"

IMPLEMENT_FIELD(FMulticastDelegateProperty)

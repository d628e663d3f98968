/*
 * Defines the field class of FDelegateProperty; its behaviour comes from TDelegatePropertyBase.
 */
#include "UObject/DelegateProperty.h"

IMPLEMENT_FIELD(FDelegateProperty)

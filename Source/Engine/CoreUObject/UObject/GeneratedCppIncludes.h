#pragma once

// Everything the generated registration code needs.
#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Interface.h"
#include "UObject/Object.h"
#include "UObject/PropertyTraits.h"
#include "UObject/NativeTypeRegistration.h"
#include "UObject/UnrealType.h"

#include <cstddef>
#include <type_traits>
#include <typeinfo>

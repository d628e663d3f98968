/*
 * Reads and writes registered tweakables for Blueprints: the macro stamps out a getter and a
 * setter per type, which forward to two templates, and both of those go through one typed lookup.
 */
#include "ZRNTweakableBlueprintLibrary.h"

#include "ZRNTweakableRegistry.h"

namespace
{
	template <typename T>
	T* FindTypedValue(FName TweakableName, EZRNTweakableType Type)
	{
		FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(TweakableName);
		// The storage is a void pointer, so the type must match exactly before the cast: asking
		// for a float from an Int tweakable gives null, not a conversion.
		return Tweakable && Tweakable->Type == Type && Tweakable->Value ? static_cast<T*>(Tweakable->Value) : nullptr;
	}

	template <typename T>
	T GetValue(FName TweakableName, const T& DefaultValue, EZRNTweakableBPState& OutState)
	{
		const T* Value = FindTypedValue<T>(TweakableName, TZRNTweakableTypeOf<T>::Value);
		OutState = Value ? EZRNTweakableBPState::Success : EZRNTweakableBPState::Failed;
		return Value ? *Value : DefaultValue;
	}

	template <typename T>
	T SetValue(FName TweakableName, const T& NewValue, EZRNTweakableBPState& OutState)
	{
		T* Value = FindTypedValue<T>(TweakableName, TZRNTweakableTypeOf<T>::Value);
		// Writes straight to the storage: neither bOverridable nor the range is checked, so 6000
		// goes into a tweakable limited to 5000 as it is.
		if (Value)
		{
			*Value = NewValue;
		}
		OutState = Value ? EZRNTweakableBPState::Success : EZRNTweakableBPState::Failed;
		// Returned on failure too; only OutState tells whether it was stored.
		return NewValue;
	}
}

#define ZRN_TWEAKABLE_ACCESSORS(Suffix, Type) \
	Type UZRNTweakableBlueprintLibrary::GetTweakableValue##Suffix(FName TweakableName, Type DefaultValue, EZRNTweakableBPState& OutState) \
	{ \
		return GetValue<Type>(TweakableName, DefaultValue, OutState); \
	} \
	Type UZRNTweakableBlueprintLibrary::SetTweakableValue##Suffix(FName TweakableName, Type NewValue, EZRNTweakableBPState& OutState) \
	{ \
		return SetValue<Type>(TweakableName, NewValue, OutState); \
	}

ZRN_TWEAKABLE_ACCESSORS(Bool, bool)
ZRN_TWEAKABLE_ACCESSORS(Int, int32)
ZRN_TWEAKABLE_ACCESSORS(Float, float)
ZRN_TWEAKABLE_ACCESSORS(Vector2D, FVector2D)
ZRN_TWEAKABLE_ACCESSORS(Vector, FVector)
ZRN_TWEAKABLE_ACCESSORS(Vector4, FVector4)
ZRN_TWEAKABLE_ACCESSORS(IntPoint, FIntPoint)
ZRN_TWEAKABLE_ACCESSORS(IntVector, FIntVector)
ZRN_TWEAKABLE_ACCESSORS(LinearColor, FLinearColor)

#undef ZRN_TWEAKABLE_ACCESSORS

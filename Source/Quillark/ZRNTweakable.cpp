/*
 * Maps each value type to its file name and byte size, and ties a record's lifetime to its
 * registry entry: construction registers it, destruction removes it.
 */
#include "ZRNTweakable.h"

#include "ZRNTweakableRegistry.h"

const TCHAR* LexToString(EZRNTweakableType Type)
{
	switch (Type)
	{
	case EZRNTweakableType::Bool: return TEXT("Bool");
	case EZRNTweakableType::Int: return TEXT("Int");
	case EZRNTweakableType::Float: return TEXT("Float");
	case EZRNTweakableType::Vector2D: return TEXT("Vector2D");
	case EZRNTweakableType::Vector: return TEXT("Vector");
	case EZRNTweakableType::Vector4: return TEXT("Vector4");
	case EZRNTweakableType::IntPoint: return TEXT("IntPoint");
	case EZRNTweakableType::IntVector: return TEXT("IntVector");
	case EZRNTweakableType::IntVector4: return TEXT("IntVector4");
	case EZRNTweakableType::LinearColor: return TEXT("LinearColor");
	case EZRNTweakableType::Trigger: return TEXT("Trigger");
	// None and unknown values get empty text, not null, so callers can compare or print the result
	// directly.
	default: return TEXT("");
	}
}

int32 GetTweakableValueSize(EZRNTweakableType Type)
{
	switch (Type)
	{
	case EZRNTweakableType::Bool:
	case EZRNTweakableType::Trigger:
		return 1;
	case EZRNTweakableType::Int:
	case EZRNTweakableType::Float:
		return 4;
	case EZRNTweakableType::Vector2D:
	case EZRNTweakableType::IntPoint:
		return 8;
	case EZRNTweakableType::Vector:
	case EZRNTweakableType::IntVector:
		return 12;
	case EZRNTweakableType::Vector4:
	case EZRNTweakableType::IntVector4:
	case EZRNTweakableType::LinearColor:
		return 16;
	// Zero tells the registry's ResetToDefaults that there is nothing to copy.
	default:
		return 0;
	}
}

FZRNTweakable::FZRNTweakable(FName InName)
	: Name(InName)
{
	// Runs before TZRNTweakable's constructor body, while Value is null and Type is None, so
	// Register may only keep the pointer.
	FZRNTweakableRegistry::Get().Register(InName, this);
}

FZRNTweakable::~FZRNTweakable()
{
	// A module that unloads takes its records with it; the registry must not keep them.
	FZRNTweakableRegistry::Get().Unregister(Name, this);
}

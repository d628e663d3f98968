/*
 * Turns values of many types into short text through one overload set, Describe, picked at compile
 * time by the argument's type. Object pointers and enumerators go through constrained templates,
 * and the object one hands over to DescribeObject. Join then strings the finished pieces into one
 * line.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "Templates/SubclassOf.h"
#include "UObject/Enum.h"

struct FInventoryThingDestruction;
struct FTimedGunUpgrades;

// How the HUD event log writes a value: numbers short, players by their number, other objects by
// name, enumerators by name, records by what a tester reads of them.
namespace HUDEventLoggerFormat
{
	inline FString Describe(float Value) { return FString::Printf(TEXT("%g"), Value); }
	inline FString Describe(bool bValue) { return bValue ? TEXT("true") : TEXT("false"); }
	inline FString Describe(int32 Value) { return FString::Printf(TEXT("%d"), Value); }
	inline FString Describe(uint8 Value) { return FString::Printf(TEXT("%d"), Value); }
	inline FString Describe(FName Value) { return Value.ToString(); }
	inline FString Describe(const FText& Value) { return Value.ToString(); }
	inline FString Describe(const FGameplayTag& Value) { return Value.ToString(); }
	inline FString Describe(const FCorvainDamageEvent& Value) { return FString::Printf(TEXT("damage %g"), Value.Descriptor.Damage); }
	// The two record types are only forward declared here, so these overloads cannot read a field
	// and return a fixed word.
	inline FString Describe(const FTimedGunUpgrades&) { return TEXT("upgrade"); }
	inline FString Describe(const FInventoryThingDestruction&) { return TEXT("destruction"); }

	// Must be declared before the template below: UObject lives in the global namespace, so
	// argument-dependent lookup would not find this function later.
	FString DescribeObject(const UObject* Object);

	// Any object pointer (the bool overload would otherwise take it).
	template <typename ObjectType>
		requires std::is_base_of_v<UObject, ObjectType>
	FString Describe(const ObjectType* Object)
	{
		return DescribeObject(Object);
	}

	inline FString DescribeObject(const UObject* Object)
	{
		if (const ABasePlayerCharacter* Player = Cast<ABasePlayerCharacter>(Object))
		{
			return FString::Printf(TEXT("Player_%d"), Player->PlayerIdx);
		}
		// A null Object fails the cast as well and comes out as "None".
		return GetNameSafe(Object);
	}

	template <typename ClassType>
	FString Describe(const TSubclassOf<ClassType>& Class)
	{
		return GetNameSafe(Class.Get());
	}

	template <typename EnumType>
		requires std::is_enum_v<EnumType>
	FString Describe(EnumType Value)
	{
		const UEnum* Enum = StaticEnum<EnumType>();
		// The number is written only when there is no UEnum.
		return Enum != nullptr ? Enum->GetNameStringByValue(static_cast<int64>(Value)) : FString::Printf(TEXT("%d"), static_cast<int32>(Value));
	}

	inline FString Join(std::initializer_list<FString> Values)
	{
		FString Result;
		for (const FString& Value : Values)
		{
			// The space depends on Result, not on the position: {"a", "b"} gives "a b", and {"",
			// "a"} gives "a".
			Result += Result.IsEmpty() ? Value : TEXT(" ") + Value;
		}
		return Result;
	}
}

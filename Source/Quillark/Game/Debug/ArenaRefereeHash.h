#pragma once

// What the referee's parts share: the figures its hashes and lines are made of.
#include "CoreMinimal.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerGun.h"

namespace ArenaRefereeHash
{
	// FNV-1a over the bytes of each value: the same inputs give the same hash on every machine
	// this runs on (little endian).
	struct FHasher
	{
		uint64 Value = 14695981039346656037ull;

		void Bytes(const void* Data, int32 Num)
		{
			const uint8* Byte = static_cast<const uint8*>(Data);
			for (int32 Index = 0; Index < Num; ++Index)
			{
				Value = (Value ^ Byte[Index]) * 1099511628211ull;
			}
		}
		void Float(float F)
		{
			// One zero: -0 and 0 are the same state.
			F = F == 0.f ? 0.f : F;
			Bytes(&F, sizeof(F));
		}
		void Vector(const FVector& V)
		{
			Float(V.X);
			Float(V.Y);
			Float(V.Z);
		}
		void Int(int32 I) { Bytes(&I, sizeof(I)); }
		// A player as both referees hash it: its place, its heading and its health; nothing for
		// a player without a pawn.
		void Player(const APawn* Pawn);
		// Every live bullet's place, in the bullet manager's order.
		void LiveBullets(const UObject* WorldContextObject);
	};

	inline float HealthOf(const AActor* Actor)
	{
		const ACorvainCharacter* Character = Cast<ACorvainCharacter>(Actor);
		const UHealthComponent* Health = Character != nullptr ? Character->GetHealthComponent() : nullptr;
		return Health != nullptr ? Health->GetHealth() : 0.f;
	}

	inline APlayerGun* CurrentGunOf(const APawn* Pawn)
	{
		const APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn);
		return Player != nullptr && IsValid(Player->CurrentGun) ? Player->CurrentGun : nullptr;
	}

	inline FString DealerOf(const FCorvainDamageEvent& Event)
	{
		if (const AActor* Instigator = Event.DamageInstigatorActor.Get())
		{
			return Instigator->GetName();
		}
		const AActor* Source = Event.DamageSource.Get();
		return Source != nullptr ? Source->GetName() : FString(TEXT("nobody"));
	}

	// "MM_ArenaFury (Artefact)": a meta-modifier the owner gained or lost, with its type (from
	// the held component, else its definition; "unknown" without either).
	inline FString DescribeMetaModifier(const UMetaModifierOwnerComponent* Owner, FName CodeName)
	{
		const UMetaModifierBaseComponent* Held = Owner != nullptr ? Owner->GetMetaModifier(CodeName) : nullptr;
		const FMetaModifierDefinition* Definition = Held == nullptr ? FindMetaModifierDefinition(CodeName) : nullptr;
		const UEnum* Types = StaticEnum<EMetaModifierType>();
		const FString Type = Held != nullptr ? Types->GetNameStringByValue(static_cast<int64>(Held->Type))
			: Definition != nullptr       ? Types->GetNameStringByValue(static_cast<int64>(Definition->Type))
										  : FString(TEXT("unknown"));
		return FString::Printf(TEXT("%s (%s)"), *CodeName.ToString().Left(128), *Type);
	}
}

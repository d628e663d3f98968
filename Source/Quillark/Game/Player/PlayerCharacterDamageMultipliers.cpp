// The player's damage multipliers, dealt and taken.
#include "Game/Player/PlayerCharacter.h"

#include "CorvainSaveGame.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
	bool IsPositiveWeaponMod(EMetaModifierType Type)
	{
		return Type == EMetaModifierType::WeaponMod_Pos_Req || Type == EMetaModifierType::WeaponMod_Pos_Free || Type == EMetaModifierType::WeaponMod_Pos_Req_Shop
			|| Type == EMetaModifierType::WeaponMod_Pos_Free_Shop;
	}

	// The situations an outgoing multiplier may depend on. bMost: each situation counts where it
	// raises the damage, whatever the character's own (the money at its cap).
	struct FDamageSituation
	{
		bool bFullHealth = false;
		bool bLowHealth = false;
		bool bAirborne = false;
		bool bStandingStill = false;
		bool bLockedOn = false;
		bool bMost = false;
		// Starts at 1 because OffsetOf subtracts 1 from it, so without a curse it adds nothing.
		float CurseBonus = 1.f;
		int32 Money = 0;
	};

	// Turns a multiplier into its distance from 1 so that several can be summed: 1.25 gives 0.25
	// while the situation holds and 0 otherwise. With bMost set, bInSituation is ignored and a
	// penalty such as 0.8 gives 0 instead of -0.2.
	float SituationOffset(bool bInSituation, float Multiplier, const FDamageSituation& Situation)
	{
		if (Situation.bMost)
		{
			return FMath::Max(0.f, Multiplier - 1.f);
		}
		return bInSituation ? Multiplier - 1.f : 0.f;
	}

	// The sum of one modifier's offsets from 1 for the situation.
	float OffsetOf(const UMetaModifierComponent& Modifier, const FDamageSituation& Situation, const APlayerCharacter* Player, bool bOnGun)
	{
		float Offset = Modifier.DamageMultiplier - 1.f;
		Offset += SituationOffset(Situation.bFullHealth, Modifier.FullHealthDamageMultiplier, Situation);
		Offset += SituationOffset(Situation.bLowHealth, Modifier.LowHealthDamageMultiplier, Situation);
		Offset += SituationOffset(Situation.bStandingStill, Modifier.StandingStillDamageMultiplier, Situation);
		Offset += SituationOffset(Situation.bAirborne, Modifier.MidAirDamageMultiplier, Situation);
		Offset += SituationOffset(Situation.bLockedOn, Modifier.LockOnDamageMultiplier, Situation);
		if (Modifier.DamageIncreaseByMoneyMultiplier > 0.f)
		{
			// The bonus grows with the money up to the modifier's maximum: 500 money at 0.001
			// would be 0.5, but a maximum of 0.3 holds it there.
			const float ByMoney = FMath::Min(Situation.Money * Modifier.DamageIncreaseByMoneyMultiplier, Modifier.DamageIncreaseByMoneyMultiplierMaximum);
			// ByMoney never exceeds the maximum, so for bMost this yields the maximum itself, even
			// with no money.
			Offset += Situation.bMost ? FMath::Max(ByMoney, Modifier.DamageIncreaseByMoneyMultiplierMaximum) : ByMoney;
		}
		// Added without subtracting 1, unlike the multipliers around it: the result is taken as an
		// offset already.
		Offset += Modifier.ValueMultiplier.Evaluate(Player, EMetaModifierSituationType::CauseDamage, true);
		for (const float Extra : Modifier.ExtraDamageMultipliers)
		{
			Offset += Extra - 1.f;
		}
		// Each positive mod on the gun adds the whole curse bonus, so two of them at a CurseBonus
		// of 1.2 add 0.4 together.
		if (bOnGun && IsPositiveWeaponMod(Modifier.Type))
		{
			Offset += Situation.CurseBonus - 1.f;
		}
		return Offset;
	}
}

float APlayerCharacter::GetDamageMultiplier(const AGunBase* Gun) const
{
	return AccumulateDamageMultiplier(Gun, false);
}

float APlayerCharacter::GetMostDamageMultiplier(const AGunBase* Gun) const
{
	return AccumulateDamageMultiplier(Gun, true);
}

float APlayerCharacter::AccumulateDamageMultiplier(const AGunBase* Gun, bool bMost) const
{
	// Only the main gun's shots are scaled; melee and super weapons hit as they are.
	const APlayerWeapon* Weapon = Cast<APlayerWeapon>(Gun);
	// A null gun, or one that is no APlayerWeapon, passes this check and goes on to the sum.
	if (IsValid(Weapon) && Weapon->GetWeaponCategory() != EWeaponCategory::MainWeapon)
	{
		return 1.f;
	}
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	FDamageSituation Situation;
	Situation.bMost = bMost;
	Situation.bFullHealth = HealthComponent->IsFullHealth();
	Situation.bLowHealth = HealthComponent->IsLowHealth();
	Situation.bAirborne = Movement != nullptr && !Movement->IsMovingOnGround();
	// In the air never counts as standing still, even at the top of a jump. The limit is on the
	// squared speed, so it means less than 0.01 units per second across the ground.
	Situation.bStandingStill = !Situation.bAirborne && GetVelocity().SizeSquared2D() < 1e-4f;
	Situation.bLockedOn = LockOnComponent->IsLockedOnToTarget();
	Situation.Money = Inventory->GetMoney();
	if (Inventory->IsCursed())
	{
		// The bonus must be complete before the loop below, where OffsetOf reads it. It gathers
		// from every valid modifier in the list, whoever holds it.
		for (const UMetaModifierComponent* Modifier : MetaModifiersInternal)
		{
			Situation.CurseBonus += IsValid(Modifier) ? Modifier->PosWeaponModDamageMultiplierWhileCursed - 1.f : 0.f;
		}
	}
	// Modifiers add up rather than multiply: 1.5 and 1.2 make 1.7, not 1.8.
	float Multiplier = 1.f;
	for (const UMetaModifierComponent* Modifier : MetaModifiersInternal)
	{
		const AActor* Holder = IsValid(Modifier) ? Modifier->GetOwner() : nullptr;
		// The null check keeps a modifier without an owner from matching a null Gun. Modifiers
		// held by anything other than this gun or the character are left out of the sum.
		const bool bOnGun = Holder != nullptr && Holder == Gun;
		if (bOnGun || (Holder != nullptr && Holder == this))
		{
			Multiplier += OffsetOf(*Modifier, Situation, this, bOnGun);
		}
	}
	return Multiplier;
}

float APlayerCharacter::GetDamageTakenMultiplier() const
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	const float Clarity = SaveGame != nullptr ? SaveGame->SocialPlayerState.Clarity : 0.f;
	float Multiplier = 1.f;
	// Unlike the damage dealt, this counts every valid modifier in the list without asking who
	// holds it.
	for (const UMetaModifierComponent* Modifier : MetaModifiersInternal)
	{
		if (!IsValid(Modifier))
		{
			continue;
		}
		// Clarity exactly at the threshold takes neither multiplier. With a threshold of 0 and no
		// save game, Clarity is 0 and this part adds nothing.
		if (Clarity > Modifier->ClarityThreshold)
		{
			Multiplier += Modifier->PositiveClarityDamageMultiplier - 1.f;
		}
		else if (Clarity < Modifier->ClarityThreshold)
		{
			Multiplier += Modifier->NegativeClarityDamageMultiplier - 1.f;
		}
		Multiplier += Modifier->ValueMultiplier.Evaluate(this, EMetaModifierSituationType::ReceiveDamage, true);
	}
	return Multiplier;
}

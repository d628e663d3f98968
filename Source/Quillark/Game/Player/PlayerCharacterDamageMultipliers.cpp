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

	// The situations an outgoing multiplier may depend on.
	struct FDamageSituation
	{
		bool bFullHealth = false;
		bool bLowHealth = false;
		bool bAirborne = false;
		bool bStandingStill = false;
		bool bLockedOn = false;
		float CurseBonus = 1.f;
		int32 Money = 0;
	};

	// The sum of one modifier's offsets from 1 for the situation.
	float OffsetOf(const UMetaModifierComponent& Modifier, const FDamageSituation& Situation, const APlayerCharacter* Player, bool bOnGun)
	{
		float Offset = Modifier.DamageMultiplier - 1.f;
		Offset += Situation.bFullHealth ? Modifier.FullHealthDamageMultiplier - 1.f : 0.f;
		Offset += Situation.bLowHealth ? Modifier.LowHealthDamageMultiplier - 1.f : 0.f;
		Offset += Situation.bStandingStill ? Modifier.StandingStillDamageMultiplier - 1.f : 0.f;
		Offset += Situation.bAirborne ? Modifier.MidAirDamageMultiplier - 1.f : 0.f;
		Offset += Situation.bLockedOn ? Modifier.LockOnDamageMultiplier - 1.f : 0.f;
		if (Modifier.DamageIncreaseByMoneyMultiplier > 0.f)
		{
			Offset += FMath::Min(Situation.Money * Modifier.DamageIncreaseByMoneyMultiplier, Modifier.DamageIncreaseByMoneyMultiplierMaximum);
		}
		Offset += Modifier.ValueMultiplier.Evaluate(Player, EMetaModifierSituationType::CauseDamage, true);
		for (const float Extra : Modifier.ExtraDamageMultipliers)
		{
			Offset += Extra - 1.f;
		}
		if (bOnGun && IsPositiveWeaponMod(Modifier.Type))
		{
			Offset += Situation.CurseBonus - 1.f;
		}
		return Offset;
	}
}

float APlayerCharacter::GetDamageMultiplier(const AGunBase* Gun) const
{
	// Only the main gun's shots are scaled; melee and super weapons hit as they are.
	const APlayerWeapon* Weapon = Cast<APlayerWeapon>(Gun);
	if (IsValid(Weapon) && Weapon->GetWeaponCategory() != EWeaponCategory::MainWeapon)
	{
		return 1.f;
	}
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	FDamageSituation Situation;
	Situation.bFullHealth = HealthComponent != nullptr && HealthComponent->IsFullHealth();
	Situation.bLowHealth = HealthComponent != nullptr && HealthComponent->IsLowHealth();
	Situation.bAirborne = Movement != nullptr && !Movement->IsMovingOnGround();
	Situation.bStandingStill = !Situation.bAirborne && GetVelocity().SizeSquared2D() < 1e-4f;
	Situation.bLockedOn = LockOnComponent != nullptr && LockOnComponent->IsLockedOnToTarget();
	Situation.Money = Inventory != nullptr ? Inventory->GetMoney() : 0;
	if (Inventory != nullptr && Inventory->IsCursed())
	{
		for (const UMetaModifierComponent* Modifier : MetaModifiersInternal)
		{
			Situation.CurseBonus += IsValid(Modifier) ? Modifier->PosWeaponModDamageMultiplierWhileCursed - 1.f : 0.f;
		}
	}
	float Multiplier = 1.f;
	for (const UMetaModifierComponent* Modifier : MetaModifiersInternal)
	{
		const AActor* Holder = IsValid(Modifier) ? Modifier->GetOwner() : nullptr;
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
	for (const UMetaModifierComponent* Modifier : MetaModifiersInternal)
	{
		if (!IsValid(Modifier))
		{
			continue;
		}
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

// The modifier's owner conditions: what an owner must have or be for the modifier to connect,
// the owner events that can change the answer, and the re-check that follows such a change.
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Game/Weapons/WeaponTypes.h"

// Decides whether a player owner meets the modifier's requirements, and repeats that decision when
// the owner's state changes. CheckOwnerConditions first asks whether another modifier disables
// this one, then combines the separate checks; with bBind set, those checks also subscribe to the
// owner events they depend on. RecheckOwnerConditions repeats the same pass without binding and
// goes on to Attach when the answer no longer matches bPrerequisitesOk. The health check also
// stores the last seen health and full-health flag, which the health handler uses as its baseline.
DEFINE_LOG_CATEGORY_STATIC(LogMetaModifierConditions, Log, All);

namespace
{
	bool IsLiveConditionComponent(const UActorComponent* Component)
	{
		return IsValid(Component) && !Component->IsBeingDestroyed();
	}

	bool IsLiveConditionActor(const AActor* Actor)
	{
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}

	// Visits the live modifiers the owner holds, in its component order, without a copy: the
	// check runs for every modifier on every re-attach.
	template <typename FVisit>
	void ForEachHeldModifier(const ACorvainCharacter& Owner, FVisit&& Visit)
	{
		// This walks the owner's own component set, so a visitor must not add or remove components
		// on the owner.
		for (UActorComponent* Component : Owner.GetComponents())
		{
			UMetaModifierBaseComponent* Modifier = Cast<UMetaModifierBaseComponent>(Component);
			if (IsLiveConditionComponent(Modifier))
			{
				Visit(*Modifier);
			}
		}
	}

	bool IsEitherEventOf(const FMetaModifierCombinationEvent& A, const FMetaModifierCombinationEvent& B, EMetaModifierEventType First, EMetaModifierEventType Second)
	{
		return A.Type == First || A.Type == Second || B.Type == First || B.Type == Second;
	}

	// An event of the right type but without an effect does not count, so it causes no binding.
	bool ReactsToOthers(const FMetaModifierCombinationEvent& Event)
	{
		return Event.HasEffect() && (Event.Type == EMetaModifierEventType::OtherConnect || Event.Type == EMetaModifierEventType::OtherDisconnect);
	}
}

bool UMetaModifierComponent::CheckOwnerConditions(ACorvainCharacter* Owner, bool bBind)
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(Owner);
	if (Player == nullptr)
	{
		// Owners that are not players, and a null owner, pass with nothing checked or bound.
		return true;
	}
	// While this is set, RecheckOwnerConditions returns at once, so a handler that fires during a
	// check cannot start a nested re-check through it. The guard puts the old value back on every
	// return path.
	TGuardValue<bool> Checking(bCheckingOwnerConditions, true);
	// A disabled modifier leaves before the checks below, so none of their bindings are made and
	// the health baseline is not refreshed.
	if (IsDisabledByAnother(*Player))
	{
		return false;
	}
	// Every check runs even after one failed: each binds the owner events that can change its
	// own answer. A binding made here means the handlers are no longer known to be off every
	// owner event, so connecting and unbinding look for them.
	bool bOk = CheckParasiteCondition(*Player, bBind);
	// The &= operator always evaluates its right side; && would skip the later checks, and their
	// bindings, after the first failure.
	bOk &= CheckInventoryConditions(*Player, bBind);
	bOk &= CheckUpgradeCondition(*Player, bBind);
	bOk &= CheckHealthConditions(*Player, bBind);
	bOk &= CheckSanityCondition(*Player, bBind);
	bOk &= CheckNegativeWeaponModCondition(*Player, bBind);
	if (bBind && (ReactsToOthers(EventA) || ReactsToOthers(EventB)))
	{
		BindConnectionEvents(Player);
	}
	bOk &= CheckAdrenalineCondition(*Player, bBind);
	return bOk;
}

bool UMetaModifierComponent::IsDisabledByAnother(APlayerCharacter& Player)
{
	UMetaModifierConnectionComponent* Connection = Player.GetMetaModifierConnection();
	for (UMetaModifierBaseComponent* Held : Connection->ConnectedMetaModifiers)
	{
		UMetaModifierComponent* Disabler = Cast<UMetaModifierComponent>(Held);
		if (Disabler == nullptr || Disabler == this || !Disabler->DisableMetaModifierTypes.Contains(Type))
		{
			continue;
		}
		// Matching the type only makes this modifier a candidate. The disabler's selection is read
		// after this call, and only an equal CodeName disables, so one of several modifiers of the
		// same type can be hit while the others stay connected.
		Disabler->SelectDisabledMetaModifier(Connection, CodeName);
		if (Disabler->SelectedDisabledMetaModifier == CodeName)
		{
			UE_LOG(LogMetaModifierConditions, Verbose, TEXT("Disabled by %s"), *Disabler->CodeName.ToString());
			return true;
		}
	}
	return false;
}

// A negative requirement is off, 0 means no parasite may be held, and a positive one is a minimum:
// with 2 required, one held fails and three pass. The binding is made whatever the result, because
// gaining or losing a modifier can turn the answer either way.
bool UMetaModifierComponent::CheckParasiteCondition(APlayerCharacter& Player, bool bBind)
{
	if (RequiresParasites < 0)
	{
		return true;
	}
	int32 Parasites = 0;
	if (!Player.IsActorBeingDestroyed())
	{
		ForEachHeldModifier(Player, [&](const UMetaModifierBaseComponent& Held) { Parasites += Held.Type == EMetaModifierType::Parasite ? 1 : 0; });
	}
	if (bBind)
	{
		BindConnectionEvents(&Player);
	}
	return RequiresParasites > 0 ? Parasites >= RequiresParasites : Parasites == 0;
}

// Money, fragment and curse limits count only above 0, so a maximum of 0 means no cap. Limits are
// inclusive: with a minimum of 50 and a maximum of 200, 49 and 201 fail while 50 and 200 pass.
// Events are bound here only for the group that fails.
bool UMetaModifierComponent::CheckInventoryConditions(APlayerCharacter& Player, bool bBind)
{
	UInventory* Inventory = Player.Inventory;
	const int32 Money = Inventory->GetMoney();
	const bool bMoneyFails = (RequiresImpossibleFragments > 0 && Inventory->GetKeyAmount(EInventoryKeyType::Fragment) < RequiresImpossibleFragments)
		|| (MinAcceptableMoney > 0 && Money < MinAcceptableMoney) || (MaxAcceptableMoney > 0 && Money > MaxAcceptableMoney);
	if (bMoneyFails && bBind)
	{
		Inventory->OnKeyAmountChanged.AddUniqueDynamic(this, &UMetaModifierComponent::OnOwnerKeyAmountChanged);
		bOwnerEventsUnbound = false;
	}
	bool bCursesFail = false;
	// Without an OwnerComponent there is nothing to count with, and the curse limits are treated
	// as met.
	if ((MinAcceptableCurseCount > 0 || MaxAcceptableCurseCount > 0) && OwnerComponent != nullptr)
	{
		static const TSet<EMetaModifierType> CurseTypes{EMetaModifierType::Curse, EMetaModifierType::TTPermanentCurse};
		const int32 Curses = OwnerComponent->GetMetaModifierCountOfTypes(CurseTypes);
		bCursesFail = (MinAcceptableCurseCount > 0 && Curses < MinAcceptableCurseCount) || (MaxAcceptableCurseCount > 0 && Curses > MaxAcceptableCurseCount);
	}
	if (bCursesFail && bBind)
	{
		BindConnectionEvents(&Player);
	}
	return !bMoneyFails && !bCursesFail;
}

// Prefers the weapon that owns this component; otherwise climbs the owner chain, starting at the
// owner itself, to the first player and takes their main weapon. Returns null when the chain holds
// no player.
APlayerWeapon* UMetaModifierComponent::FindConditionWeapon() const
{
	AActor* Owning = GetOwner();
	if (APlayerWeapon* Weapon = Cast<APlayerWeapon>(Owning))
	{
		return Weapon;
	}
	for (AActor* Actor = Owning; Actor != nullptr; Actor = Actor->GetOwner())
	{
		if (const APlayerCharacter* Player = Cast<APlayerCharacter>(Actor))
		{
			return Player->GetCurrentWeapon(EWeaponCategory::MainWeapon);
		}
	}
	return nullptr;
}

bool UMetaModifierComponent::CheckUpgradeCondition(APlayerCharacter& Player, bool bBind)
{
	// A sanity change for upgrades keeps the check going even without a slot requirement, since
	// the upgrade event still has to be bound below.
	if (RequiresUpgrades < 0 && MainWeaponUpgradeModifySanity == 0.f)
	{
		return true;
	}
	// Stays false without a live weapon, yet the upgrade event is bound all the same.
	bool bOk = false;
	const APlayerWeapon* Weapon = FindConditionWeapon();
	if (IsLiveConditionActor(Weapon))
	{
		// A requirement above what the gun can hold asks for a full gun.
		const int32 Used = Weapon->GetUsedUpgradeSlots(EGunUpgradeSlotType::Any);
		const int32 Required = FMath::Min(Weapon->GetUpgradeSlots(EGunUpgradeSlotType::Any), RequiresUpgrades);
		// With 4 slots and 6 required, Required becomes 4 and only 4 used slots pass. A Required
		// of 0 accepts only a gun with no upgrades, and a negative one accepts any live gun.
		bOk = Required == 0 ? Used == 0 : (Required < 0 || Used >= Required);
	}
	if (bBind)
	{
		Player.OnWeaponUpgraded.AddUniqueDynamic(this, &UMetaModifierComponent::OnOwnerGunUpgraded);
		bOwnerEventsUnbound = false;
	}
	return bOk;
}

bool UMetaModifierComponent::CheckHealthConditions(APlayerCharacter& Player, bool bBind)
{
	UHealthComponent* Health = Player.GetHealthComponent();
	// The baseline is refreshed on every pass, including re-checks that do not bind.
	LastOwnerHealth = Health->Health;
	bLastOwnerFullHealth = Health->IsFullHealth();
	bool bOk = true;
	bool bBindHealth = HealthDeltaModifySanity != 0.f;
	const float Percent = Health->GetHealthPercent();
	// Here 0 is a real limit and only a negative value switches it off, unlike the money limits. A
	// percentage equal to a limit passes.
	if (MinAcceptableHealthPercentage >= 0.f)
	{
		bBindHealth = true;
		bOk &= !(Percent < MinAcceptableHealthPercentage);
	}
	if (MaxAcceptableHealthPercentage >= 0.f)
	{
		bBindHealth = true;
		bOk &= !(Percent > MaxAcceptableHealthPercentage);
	}
	bBindHealth |= IsEitherEventOf(EventA, EventB, EMetaModifierEventType::EnterFullHealth, EMetaModifierEventType::ExitFullHealth);
	if (bBind && bBindHealth)
	{
		Health->OnHealthChanged.AddUniqueDynamic(this, &UMetaModifierComponent::HandleOwnerHealthChanged);
		bOwnerEventsUnbound = false;
	}
	const bool bLow = Health->bIsLowHealthActive;
	bool bBindLow = false;
	if (IsEitherEventOf(EventA, EventB, EMetaModifierEventType::EnterLowHealth, EMetaModifierEventType::EnterLowHealth))
	{
		bBindLow = true;
		// Already low at the attach: the event follows on the next frame as for a change.
		if (bBind && bLow)
		{
			HandleLowHealthModeChanged(Health, true);
		}
	}
	bBindLow |= IsEitherEventOf(EventA, EventB, EMetaModifierEventType::ExitLowHealth, EMetaModifierEventType::ExitLowHealth);
	if (LowHealthStateRequired >= 0)
	{
		bBindLow = true;
		// 1 asks for low health and 0 for its absence; a value above 1 can never match.
		bOk &= (bLow ? 1 : 0) == LowHealthStateRequired;
	}
	if (bBind && bBindLow)
	{
		Health->OnLowHealthModeChanged.AddUniqueDynamic(this, &UMetaModifierComponent::HandleLowHealthModeChanged);
		bOwnerEventsUnbound = false;
	}
	return bOk;
}

bool UMetaModifierComponent::CheckSanityCondition(APlayerCharacter& Player, bool bBind)
{
	UPlayerSanityComponent* Sanity = Player.PlayerSanity;
	const float Percent = Sanity->GetSanityPercent();
	// Negative limits are off. The sanity event is bound only on failure, as with money.
	const bool bFails = (MinAcceptableSanityPercent >= 0.f && Percent < MinAcceptableSanityPercent) || (MaxAcceptableSanityPercent >= 0.f && Percent > MaxAcceptableSanityPercent);
	if (bFails && bBind)
	{
		Sanity->OnSanityChanged.AddUniqueDynamic(this, &UMetaModifierComponent::OnOwnerSanityChanged);
		bOwnerEventsUnbound = false;
	}
	return !bFails;
}

bool UMetaModifierComponent::CheckNegativeWeaponModCondition(APlayerCharacter& Player, bool bBind)
{
	if (Type != EMetaModifierType::WeaponMod_Neg_Free && Type != EMetaModifierType::WeaponMod_Neg_Free_Shop)
	{
		return true;
	}
	bool bBlocked = false;
	// Looks at the modifiers the player holds, whether or not they are connected, and one with the
	// flag is enough to block.
	ForEachHeldModifier(Player, [&](const UMetaModifierBaseComponent& Held) {
		const UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(&Held);
		bBlocked |= Modifier != nullptr && Modifier->bDisableNegativeWeaponMods;
	});
	if (bBind)
	{
		BindConnectionEvents(&Player);
	}
	return !bBlocked;
}

bool UMetaModifierComponent::CheckAdrenalineCondition(APlayerCharacter& Player, bool bBind)
{
	UAdrenalineComponent* Adrenaline = Player.AdrenalineComponent;
	// Without a live adrenaline component the condition passes, even when a level is required.
	if (!IsLiveConditionComponent(Adrenaline))
	{
		return true;
	}
	bool bOk = true;
	bool bBindLevel = false;
	if (AdrenalineRequiredLevel >= 0)
	{
		bBindLevel = true;
		bOk = Adrenaline->GetAdrenalineLevel() >= AdrenalineRequiredLevel;
	}
	// The child modifiers need the level event too, so naming either one binds it even when no
	// level is required.
	bBindLevel |= !AdrenalineChildModToSpawnOnEachAdrenalineLevelGain.IsNone() || !AdrenalineChildModToSpawnOnAdrenalineLevelReset.IsNone();
	if (bBind && bBindLevel)
	{
		Adrenaline->OnAdrenalineLevelChanged.AddUniqueDynamic(this, &UMetaModifierComponent::HandleOwnerAdrenalineLevelUpdated);
		bOwnerEventsUnbound = false;
	}
	return bOk;
}

void UMetaModifierComponent::RecheckOwnerConditions(const char* Context)
{
	if (bCheckingOwnerConditions)
	{
		return;
	}
	// An unchanged answer ends here, which keeps frequent owner events from re-attaching the
	// modifier. With no cached owner there is nothing to compare, and Attach is called directly.
	if (CachedOwnerCharacter != nullptr && CheckOwnerConditions(CachedOwnerCharacter, false) == bPrerequisitesOk)
	{
		return;
	}
	Attach(Context, 0);
}

// ---- The health change's handler: the conditions' re-check and the full-health edges. The other
// re-check handlers stand with the owner-event reactions (MetaModifierComponentReactions.cpp).

void UMetaModifierComponent::HandleOwnerHealthChanged(UHealthComponent* HealthComponent)
{
	const FMetaModifierActivationScope Scope(this);
	if (HealthComponent == nullptr)
	{
		return;
	}
	// Both old values are copied first, because they are overwritten just below and the re-check
	// can write them again through CheckHealthConditions.
	const float Previous = LastOwnerHealth;
	const bool bWasFull = bLastOwnerFullHealth;
	LastOwnerHealth = HealthComponent->Health;
	bLastOwnerFullHealth = HealthComponent->IsFullHealth();
	float Delta = LastOwnerHealth - Previous;
	// The clamp works on the signed change, and negative bounds are off. With bounds 0 and 20, a
	// drop from 80 to 50 counts as 0 and a rise from 50 to 90 as 20; a HealthDeltaModifySanity of
	// 0.5 turns that 20 into 10 sanity.
	Delta = HealthDeltaMin >= 0.f ? FMath::Max(Delta, HealthDeltaMin) : Delta;
	Delta = HealthDeltaMax >= 0.f ? FMath::Min(Delta, HealthDeltaMax) : Delta;
	ModifyOwnerSanity(Delta * HealthDeltaModifySanity);
	// The health event may be bound only for the sanity change or the full-health events, so the
	// re-check runs only when a percentage limit is set.
	if (MinAcceptableHealthPercentage >= 0.f || MaxAcceptableHealthPercentage >= 0.f)
	{
		RecheckOwnerConditions("UMetaModifierComponent::HandleOwnerHealthChanged");
	}
	// The re-check can run Attach, so the component is tested again before it is used further.
	// Only a crossing of the full-health edge triggers an event; a change from 40 to 60 out of 100
	// does not.
	if (!IsValid(this) || bWasFull == bLastOwnerFullHealth)
	{
		return;
	}
	TryTriggerOnEvent(bWasFull ? EMetaModifierEventType::ExitFullHealth : EMetaModifierEventType::EnterFullHealth, true, nullptr, nullptr);
}

void UMetaModifierComponent::HandleActorControllerStateChanged(UActorControllerComponent* ActorControllerComp)
{
}

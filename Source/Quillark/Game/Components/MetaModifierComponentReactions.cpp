// The modifier's reactions to what its owner collects, buys and spends, to its weapons, and to
// its jumps, landings, rooms, clarity, adrenaline and sanity.
#include "Engine/HitResult.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/ArtefactCollectible.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeHardLanding.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeItemCollected.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKeyUsed.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSelfDamageFromActiveReload.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "CorvainGameplayStatics.h"

namespace
{
	// Turns events of the owner and its weapons into countdowns, tagged combination events,
	// healing, damage, sanity changes and child modifiers. Handlers that act on an event first
	// open an FMetaModifierActivationScope, and the use counters are lowered through it. Effects
	// that use the modifier up set bConsumeActivationPending. Such an effect or countdown may end
	// the modifier in the middle of a handler, which is why IsValid(this) is asked again between
	// steps. Limits on money, sanity, adrenaline and the like are not judged here: the handlers
	// only ask for a recheck when a relevant value moves.
	const FName CollectManualTag(TEXT("CollectManual"));
	const FName CollectAutoTag(TEXT("CollectAuto"));
	const FName CollectProgressionTag(TEXT("CollectProgression"));
	const FName CollectHealthTag(TEXT("CollectHealth"));
	const FName CollectSelfTag(TEXT("CollectSelf"));
	const FName ProgressionActorTag(TEXT("Progression"));
	const FName PlayerLandHardTag(TEXT("PlayerLandHard"));
	const FName PlayerLandSoftTag(TEXT("PlayerLandSoft"));
	const FName CurseSparedPart1(TEXT("Container Overflow"));
	const FName CurseSparedPart2(TEXT("Melee Kills"));

	// Key types without a name of their own give NAME_None, which the caller leaves out of the tag
	// set.
	FName KeyTag(EInventoryKeyType KeyType)
	{
		static const FName Currency(TEXT("Currency"));
		static const FName DoorKey(TEXT("DoorKey"));
		static const FName Fragment(TEXT("Fragment"));
		switch (KeyType)
		{
		case EInventoryKeyType::Currency:
			return Currency;
		case EInventoryKeyType::DoorKey:
			return DoorKey;
		case EInventoryKeyType::Fragment:
			return Fragment;
		default:
			return NAME_None;
		}
	}
}

// Runs each of the two combination events whose type matches, EventA before EventB. If both match,
// both run, unless the first one ended the modifier.
void UMetaModifierComponent::RunEventWithTags(EMetaModifierEventType EventType, const TSet<FName>& Tags, AActor* Target)
{
	for (const FMetaModifierCombinationEvent* Event : {&EventA, &EventB})
	{
		if (Event->Type == EventType && IsValid(this))
		{
			RunCombinationEvent(*Event, true, Tags, Target, nullptr);
		}
	}
}

void UMetaModifierComponent::HealOwnerWithAuthority(float Amount)
{
	// Both peers see the owner's events: the heal is made once, where the modifier has authority.
	if (HasModifierAuthority())
	{
		HealOwner(Amount, true);
	}
}

// ---- Items, keys and weapons

bool UMetaModifierComponent::IsOwnItem(const ACollectibleBase& Item) const
{
	// An item is the modifier's own if its class is named like the modifier, or if it is an
	// artefact carrying the modifier's name.
	const AArtefactCollectible* Artefact = Cast<AArtefactCollectible>(&Item);
	return Item.GetClass()->GetName() == CodeName.ToString() || (Artefact != nullptr && Artefact->ArtefactName == CodeName);
}

void UMetaModifierComponent::OnOwnerItemCollected(ACollectibleBase* Item, bool bManually)
{
	const FMetaModifierActivationScope Scope(this);
	UClass* SpawnClass = SpawnOnItemCollectClass.Get();
	// The child is spawned only for a valid item of the configured class, and that class must
	// itself be a collectible.
	if (SpawnClass != nullptr && SpawnClass->IsChildOf(ACollectibleBase::StaticClass()) && IsValid(Item) && Item->IsA(SpawnClass) && !SpawnOnItemCollectChildName.IsNone())
	{
		SpawnChild(SpawnOnItemCollectChildName);
	}
	if (IsValid(Item) && IsValid(this))
	{
		const bool bOwn = IsOwnItem(*Item);
		if (HasEventOfType(EMetaModifierEventType::Collect))
		{
			// Tags add up: the owner's own health item, picked up by hand, carries CollectManual,
			// CollectHealth and CollectSelf together.
			TSet<FName> Tags{bManually ? CollectManualTag : CollectAutoTag};
			if (Item->ActorHasTag(ProgressionActorTag))
			{
				Tags.Add(CollectProgressionTag);
			}
			if (Item->CollectibleType == ECollectibleType::Health)
			{
				Tags.Add(CollectHealthTag);
			}
			if (bOwn)
			{
				Tags.Add(CollectSelfTag);
			}
			RunEventWithTags(EMetaModifierEventType::Collect, Tags, nullptr);
		}
		// Only pickups by hand hurt. Health items are exempt, and so is the modifier's own item,
		// so taking the modifier does not cost health through this path.
		if (IsValid(this) && DamageOnManualCollecting > 0.f && bManually && Item->CollectibleType != ECollectibleType::Health && !bOwn)
		{
			DamageOnCollecting();
		}
	}
	if (IsValid(this))
	{
		// Counting comes last, so the item that uses up the counter has still had its event and
		// its damage. It also runs for an invalid item.
		CountCollectedItem(Scope, Item);
	}
}

void UMetaModifierComponent::DamageOnCollecting()
{
	bool bMarks = true;
	if (Type == EMetaModifierType::Curse)
	{
		// The one curse whose hurt must not use it up.
		const FMetaModifierDefinitionPtr Definition = FindMetaModifierDefinitionShared(CodeName);
		// Both name parts must match for the exception. A curse without a definition is used up
		// like the others.
		bMarks = !(Definition && Definition->Part1 == CurseSparedPart1 && Definition->Part2 == CurseSparedPart2);
	}
	// The mark is set before the damage, so code that the damage sets off already sees it. The |=
	// keeps a mark made earlier by another effect.
	bConsumeActivationPending |= bMarks;
	DamageOwner(DamageOnManualCollecting, UCorvainDamageTypeItemCollected::StaticClass());
}

// Lowers up to two separate counters for one item: the general item counter, and the one for
// artefacts by modifier type. An artefact can count for both.
void UMetaModifierComponent::CountCollectedItem(const FMetaModifierActivationScope& Scope, ACollectibleBase* Item)
{
	// One match in either exclusion list is enough, and exclusion beats the class filter below. It
	// does not affect the artefact counter.
	bool bExcluded = IsValid(Item) && ItemsCollectedExcludedTypes.Contains(Item->CollectibleType);
	for (const TSubclassOf<ACollectibleBase>& Excluded : ItemsCollectedExcludedClasses)
	{
		const UClass* Class = Excluded.Get();
		bExcluded |= IsValid(Item) && Class != nullptr && Class->IsChildOf(ACollectibleBase::StaticClass()) && Item->IsA(Class);
	}
	UClass* Only = ItemsCollectedUntilRemovedClass.Get();
	const bool bFiltered = Only != nullptr && Only->IsChildOf(ACollectibleBase::StaticClass());
	// Without a usable filter class, whatever is not excluded counts, an invalid item included;
	// with one, the item must be valid and of that class.
	if (!bExcluded && (!bFiltered || (IsValid(Item) && Item->IsA(Only))))
	{
		Scope.CountDown(ItemsCollectedUntilRemoved);
	}
	const AArtefactCollectible* Artefact = Cast<AArtefactCollectible>(Item);
	if (!IsValid(this) || ModsCollectedUntilRemoved <= 0 || !IsValid(Artefact))
	{
		return;
	}
	const EMetaModifierType ArtefactType = UCorvainGameplayStatics::GetMetaModifierType(Artefact->ArtefactName);
	// An empty type list accepts artefacts of every modifier type.
	if (ModsCollectedUntilRemovedTypes.IsEmpty() || ModsCollectedUntilRemovedTypes.Contains(ArtefactType))
	{
		Scope.CountDown(ModsCollectedUntilRemoved);
	}
}

void UMetaModifierComponent::OnOwnerItemBought(UObject* Dealer, UClass* ItemClass, int32 Price)
{
	const FMetaModifierActivationScope Scope(this);
	// Free items count here as well; the price plays no part in this counter.
	Scope.CountDown(BoughtItemsUntilRemoved);
	// A price modifier is used up by paid purchases only.
	if (IsValid(this) && ShopPriceModifierPercent != 0 && Price > 0)
	{
		bConsumeActivationPending = true;
	}
}

void UMetaModifierComponent::OnOwnerKeyAmountChanged(EInventoryKeyType KeyType, int32 Amount, int32 Delta)
{
	const FMetaModifierActivationScope Scope(this);
	// UNKNOWN stands for any key type. Spending has a negative Delta and does not count, while a
	// gain of 3 passes 3 to the countdown.
	if ((KeysCollectedUntilRemovedKeyType == EInventoryKeyType::UNKNOWN || KeysCollectedUntilRemovedKeyType == KeyType) && Delta > 0)
	{
		Scope.CountDown(KeysCollectedUntilRemoved, Delta);
	}
	// Unlike the countdown, the event runs for losses as well as gains.
	if (IsValid(this) && HasEventOfType(EMetaModifierEventType::KeysChanged))
	{
		TSet<FName> Tags;
		if (const FName Tag = KeyTag(KeyType); !Tag.IsNone())
		{
			Tags.Add(Tag);
		}
		RunEventWithTags(EMetaModifierEventType::KeysChanged, Tags, nullptr);
	}
	if (!IsValid(this))
	{
		return;
	}
	if (KeyType == EInventoryKeyType::Currency)
	{
		OnOwnerMoneyChanged(Amount, Delta);
	}
	else if (KeyType == EInventoryKeyType::Fragment && RequiresImpossibleFragments > 0)
	{
		RecheckOwnerConditions("UMetaModifierComponent::OnOwnerKeyAmountChanged");
	}
}

// Asks for a recheck only when the balance crosses a limit, so ordinary coin pickups stay cheap,
// and then applies the rewards for gained money.
void UMetaModifierComponent::OnOwnerMoneyChanged(int32 Amount, int32 Delta)
{
	if (MinAcceptableMoney > 0 || MaxAcceptableMoney > 0)
	{
		// The balance before the change is worked out from the new one. With a minimum of 50, an
		// Amount of 60 and a Delta of 20, Before is 40, so the minimum was crossed.
		const int32 Before = Amount - Delta;
		const bool bCrossesMin = (Before >= MinAcceptableMoney) != (Amount >= MinAcceptableMoney);
		// The maximum itself is still acceptable: with a limit of 100, going from 100 to 101
		// crosses it, going from 99 to 100 does not.
		const bool bCrossesMax = (Before > MaxAcceptableMoney) != (Amount > MaxAcceptableMoney);
		if (bCrossesMin || bCrossesMax)
		{
			RecheckOwnerConditions("UMetaModifierComponent::OnOwnerKeyAmountChanged");
		}
	}
	// The recheck may have ended the modifier, and money spent earns neither health nor sanity.
	if (!IsValid(this) || Delta <= 0)
	{
		return;
	}
	if (FMath::Abs(HealthRegainedByMoneyCollected) > 0.00000001f)
	{
		// The factor is per coin: 25 coins at 0.1 heal 2.5.
		HealOwnerWithAuthority(Delta * HealthRegainedByMoneyCollected);
	}
	// Sanity is changed only while the prerequisites hold; the healing above does not ask for that
	// here.
	if (bPrerequisitesOk && SanityModifiedPerCoinCollected != 0.f)
	{
		ModifyOwnerSanity(Delta * SanityModifiedPerCoinCollected);
	}
}

void UMetaModifierComponent::OnOwnerKeyUsed(EInventoryKeyType KeyType, int32 Amount)
{
	if (KeyType != EInventoryKeyType::DoorKey)
	{
		return;
	}
	const FMetaModifierActivationScope Scope(this);
	Scope.CountDown(KeysUsedUntilRemoved, Amount);
	// Health is looked up after the countdown, because using the last key may have ended the
	// modifier; null then skips both effects.
	const UHealthComponent* Health = IsValid(this) && IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetHealthComponent() : nullptr;
	if (Health == nullptr)
	{
		return;
	}
	if (bFullHealthOnKeyUse)
	{
		bConsumeActivationPending = true;
		// The amount asked for is the whole adjusted maximum, enough to fill up from any health.
		HealOwnerWithAuthority(Health->AdjustedMaxHealth);
	}
	// The damage follows the heal, so with both settings on, the heal does not wipe out the hurt.
	if (DamageOnKeyUse > 0.f)
	{
		bConsumeActivationPending = true;
		DamageOwner(DamageOnKeyUse, UCorvainDamageTypeKeyUsed::StaticClass());
	}
}

void UMetaModifierComponent::OnOwnerGunUpgraded(APlayerWeapon* Gun)
{
	const FMetaModifierActivationScope Scope(this);
	if (!IsValid(Gun))
	{
		return;
	}
	// Proficiency and sanity react to the main weapon only, while the recheck and the countdown
	// below apply to any upgraded gun.
	if (Gun->GetWeaponCategory() == EWeaponCategory::MainWeapon)
	{
		UProficiencyComponent* Proficiency = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->FindComponentByClass<UProficiencyComponent>() : nullptr;
		if (bResetProficiencyOnMainGunUpgrade && Proficiency != nullptr)
		{
			Proficiency->Reset(false);
		}
		ModifyOwnerSanity(MainWeaponUpgradeModifySanity);
	}
	// A negative value means no such requirement; zero is a real one.
	if (RequiresUpgrades >= 0)
	{
		RecheckOwnerConditions("UMetaModifierComponent::OnOwnerGunUpgraded");
	}
	Scope.CountDown(GunUpgradesUntilRemoved);
}

void UMetaModifierComponent::OnOwningGunUpgraded(APlayerWeapon* Gun)
{
	const FMetaModifierActivationScope Scope(this);
	const UHealthComponent* Health = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetHealthComponent() : nullptr;
	// Applies only when the upgraded gun is the very actor that owns this modifier; the healing
	// still goes to the character.
	if (Gun != nullptr && Gun == GetOwner() && Health != nullptr && bFullHealthOnUpgrade)
	{
		bConsumeActivationPending = true;
		HealOwnerWithAuthority(Health->AdjustedMaxHealth);
	}
}

// Moves the reload subscription from the old weapon to the new one. Either may be missing.
// Unbinding comes first, so the same gun passed as both ends up bound, and AddUnique keeps a
// repeated call from making one reload count twice.
void UMetaModifierComponent::HandleMainWeaponChanged(APlayerGun* NewWeapon, APlayerGun* OldWeapon)
{
	if (IsValid(OldWeapon))
	{
		OldWeapon->OnReloadMinigameSuccess.RemoveDynamic(this, &UMetaModifierComponent::HandleMainWeaponReloadMinigameSuccess);
	}
	if (IsValid(NewWeapon))
	{
		NewWeapon->OnReloadMinigameSuccess.AddUniqueDynamic(this, &UMetaModifierComponent::HandleMainWeaponReloadMinigameSuccess);
	}
}

void UMetaModifierComponent::HandleMainWeaponReloadMinigameSuccess()
{
	const FMetaModifierActivationScope Scope(this);
	if (ActiveReloadReceiveDamage > 0.f && IsValid(CachedOwnerCharacter))
	{
		// The hurt comes before the countdown, so the reload that uses up the modifier still
		// hurts.
		DamageOwner(ActiveReloadReceiveDamage, UCorvainDamageTypeSelfDamageFromActiveReload::StaticClass());
	}
	Scope.CountDown(ActiveReloadsUntilRemoved);
	if (!IsValid(this))
	{
		return;
	}
	ModifyOwnerSanity(ActiveReloadModifySanity);
	SpawnChild(ActiveReloadChildName);
	ApplyChainDamage(ActiveReloadChainDamage, nullptr);
	if (IsValid(this))
	{
		TryTriggerOnEvent(EMetaModifierEventType::ActiveReload, true, nullptr, nullptr);
	}
}

// ---- Movement, rooms and state

void UMetaModifierComponent::OnOwnerJumped()
{
	const FMetaModifierActivationScope Scope(this);
	TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, nullptr, nullptr);
}

void UMetaModifierComponent::OnOwnerLanding(const FHitResult& Hit, FVector Velocity, bool bHardLand)
{
	const FMetaModifierActivationScope Scope(this);
	// A hard landing hurts unless the modifier is already spent; the hurt spends nothing.
	if (IsValid(CachedOwnerCharacter) && !bConsumeActivationPending && DamageOnHardLanding > 0.f && bHardLand)
	{
		DamageOwner(DamageOnHardLanding, UCorvainDamageTypeHardLanding::StaticClass());
	}
	// A factor of 1 switches the bounce off.
	if (IsValid(this) && IsValid(CachedOwnerCharacter) && LandingBounceFactor != 1.f)
	{
		PrepareLandingBounce();
	}
	if (IsValid(this) && HasEventOfType(EMetaModifierEventType::PlayerLand))
	{
		RunEventWithTags(EMetaModifierEventType::PlayerLand, TSet<FName>{bHardLand ? PlayerLandHardTag : PlayerLandSoftTag}, nullptr);
	}
}

// JumpStartVelocity serves as both the stored speed and the sign that a bounce is under way: above
// zero means the current landing ends one.
void UMetaModifierComponent::PrepareLandingBounce()
{
	// The landing that ends a bounce prepares none; the one after may bounce again.
	if (JumpStartVelocity > 0.f)
	{
		JumpStartVelocity = 0.f;
		return;
	}
	if (CachedOwnerCharacter->GetCharacterMovement() == nullptr)
	{
		return;
	}
	// Falling has a negative Z, so the sign is turned: landing at -900 stores 900.
	JumpStartVelocity = -CachedOwnerCharacter->GetRealizedVelocity().Z;
	// With a minimum of 500, a landing at 900 starts the timer and ticking, while one at 300 is
	// dropped.
	if (JumpStartVelocity > LandingBounceMinimumVelocity)
	{
		LandingBounceTimer = 0.1f;
		SetComponentTickEnabled(NeedsTick());
	}
	else
	{
		// The speed must go back to zero here, or the next landing would be taken for the end of a
		// bounce that never began.
		JumpStartVelocity = 0.f;
	}
}

void UMetaModifierComponent::HandleRoomCleared(int32 RoomIndex)
{
	const FMetaModifierActivationScope Scope(this);
	// Whichever room was cleared, the event is the same; the index is not passed on.
	TryTriggerOnEvent(EMetaModifierEventType::RoomCleared, true, nullptr, nullptr);
}

void UMetaModifierComponent::HandleRoomExplored(int32 RoomIndex)
{
	const FMetaModifierActivationScope Scope(this);
	TryTriggerOnEvent(EMetaModifierEventType::RoomExplored, true, nullptr, nullptr);
}

void UMetaModifierComponent::HandleClarityChanged(float Delta, float Total)
{
	const FMetaModifierActivationScope Scope(this);
	// The sign is set so that the counted direction is positive. When losses are counted, a Delta
	// of -5 is passed as 5.
	ConsumeFloatCounter(ClarityUntilRemoved, bClarityUntilRemovedGainMode ? Delta : -Delta);
}

void UMetaModifierComponent::HandleOwnerAdrenalineLevelUpdated(int32 OldLevel, int32 NewLevel)
{
	const FMetaModifierActivationScope Scope(this);
	if (!IsValid(CachedOwnerCharacter))
	{
		return;
	}
	// Zero is a valid required level; a negative one means there is no requirement.
	if (AdrenalineRequiredLevel >= 0)
	{
		RecheckOwnerConditions("UMetaModifierComponent::HandleOwnerAdrenalineLevelUpdated");
	}
	const int32 Steps = FMath::Abs(NewLevel - OldLevel);
	for (int32 Step = 0; Step < Steps && NewLevel != 0 && !AdrenalineChildModToSpawnOnEachAdrenalineLevelGain.IsNone() && IsValid(this); ++Step)
	{
		SpawnChild(AdrenalineChildModToSpawnOnEachAdrenalineLevelGain);
	}
	// Level 0 skips the loop above, so a fall from 3 to 0 spawns this child once and none of the
	// others.
	if (IsValid(this) && NewLevel == 0 && !AdrenalineChildModToSpawnOnAdrenalineLevelReset.IsNone())
	{
		SpawnChild(AdrenalineChildModToSpawnOnAdrenalineLevelReset);
	}
}

void UMetaModifierComponent::HandleAdrenalineReset()
{
	const FMetaModifierActivationScope Scope(this);
	TryTriggerOnEvent(EMetaModifierEventType::AdrenalineReset, true, nullptr, nullptr);
}

void UMetaModifierComponent::OnOwnerSanityChanged(float DeltaSanity, float SanityPercent, bool bSanityStateChanged, const ASanityState* NewSanityState)
{
	const FMetaModifierActivationScope Scope(this);
	// Only gains count: a loss is no positive amount.
	ConsumeFloatCounter(SanityGainedUntilRemoved, DeltaSanity);
	// A limit below zero is unset, whereas 0 percent is a usable limit. The counter above may have
	// ended the modifier, hence the renewed check.
	if (IsValid(this) && (MinAcceptableSanityPercent >= 0.f || MaxAcceptableSanityPercent >= 0.f))
	{
		RecheckOwnerConditions("UMetaModifierComponent::OnOwnerSanityChanged");
	}
}

// The meta-modifier's combination events: filters, target tags and the effects they run on the owner.
#include "Components/CapsuleComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/ThingDestructionComponent.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlash.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlashStrong.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/KismetMathLibrary.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogMetaModifierEvents, Log, All);

namespace
{
	// A change keyed to a modifier type applies for any other modifier (None) or that type.
	bool TypeMatches(EMetaModifierType Required, EMetaModifierType OtherType)
	{
		return Required == EMetaModifierType::None || Required == OtherType;
	}

	bool TypesMatch(const TSet<EMetaModifierType>& Allowed, EMetaModifierType OtherType)
	{
		return Allowed.IsEmpty() || Allowed.Contains(OtherType);
	}

	// Gives null for a non-player owner and for a change of 0.0001 or less either way, so that
	// callers need just one null check to skip both.
	UPlayerSanityComponent* SanityOf(ACorvainCharacter* Owner, float Delta)
	{
		const APlayerCharacter* Player = Cast<APlayerCharacter>(Owner);
		return FMath::Abs(Delta) > 0.0001f && IsValid(Player) ? Player->PlayerSanity : nullptr;
	}

	bool IsLive(const AActor* Actor)
	{
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}

	// The effects plug-in's listing switch; the plug-in's tools read it, the game module only
	// makes it exist.
	TAutoConsoleVariable<bool> CVarEffectContainersShowAll(TEXT("Corvain.EffectContainers.ShowAll"), false, TEXT("Prints a list of all living EffectContainers."));

	const FName BossTag(TEXT("Boss"));
	const FName NonBossTag(TEXT("NonBoss"));
	const FName EliteTag(TEXT("Elite"));
	const FName NonEliteTag(TEXT("NonElite"));
	const FName ZombieCorpseTag(TEXT("ZombieCorpse"));
	const FName EnemyTag(TEXT("Enemy"));
	const FName NonEnemyTag(TEXT("NonEnemy"));
	const FName MetaModEnemyTag(TEXT("MetaModEnemy"));
	const FName MeleeTag(TEXT("Melee"));
	const FName NonMeleeTag(TEXT("NonMelee"));
}

// Adds to OutTags without clearing it. An elite, non-boss enemy hit by a slash gets NonBoss,
// Elite, Enemy and Melee. A null or dying target gets only NonEnemy and the melee or non-melee
// tag, since the boss and elite pairs are left out for anything that is not an enemy class.
void UMetaModifierComponent::BuildTargetTags(AActor* Target, const FCorvainDamageEvent& DamageEvent, TSet<FName>& OutTags)
{
	const AEnemyBase* Enemy = IsLive(Target) ? Cast<AEnemyBase>(Target) : nullptr;
	if (Enemy != nullptr)
	{
		OutTags.Add(Enemy->IsBoss() ? BossTag : NonBossTag);
		OutTags.Add(Enemy->bElite ? EliteTag : NonEliteTag);
	}
	if (IsLive(Target) && Target->ActorHasTag(ZombieCorpseTag))
	{
		OutTags.Add(ZombieCorpseTag);
	}
	// An actor that merely carries the MetaModEnemy tag counts as an enemy too, but has no boss or
	// elite tag, so a filter on those does not see it.
	const bool bEnemy = Enemy != nullptr || (IsLive(Target) && Target->ActorHasTag(MetaModEnemyTag));
	OutTags.Add(bEnemy ? EnemyTag : NonEnemyTag);
	OutTags.Add(IsMeleeDamage(DamageEvent) ? MeleeTag : NonMeleeTag);
}

bool UMetaModifierComponent::IsMeleeDamage(const FCorvainDamageEvent& DamageEvent)
{
	// Damage without a type class is not melee.
	const UClass* TypeClass = DamageEvent.Descriptor.DamageTypeClass.Get();
	return TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageType::StaticClass())
		&& (TypeClass->IsChildOf(UCorvainDamageTypeSlash::StaticClass()) || TypeClass->IsChildOf(UCorvainDamageTypeSlashStrong::StaticClass()));
}

void UMetaModifierComponent::ModifyOwnerSanity(float Delta)
{
	if (UPlayerSanityComponent* Sanity = SanityOf(CachedOwnerCharacter, Delta))
	{
		Sanity->ModifySanity(Delta);
	}
}

// Spawns one named child through the owner component, on the authority only, and only while that
// component allows child spawns.
void UMetaModifierComponent::SpawnChild(FName CodeName)
{
	if (CodeName.IsNone() || !HasModifierAuthority() || OwnerComponent == nullptr || !OwnerComponent->bAllowChildSpawns)
	{
		return;
	}
	// A ChildStackCount of 0 sets no limit. With 2, the third spawn is refused while two modifiers
	// of that code name are connected.
	if (ChildStackCount > 0 && ConnectionComponent != nullptr)
	{
		int32 Held = 0;
		for (const UMetaModifierBaseComponent* Connected : ConnectionComponent->GetMetaModifiers())
		{
			Held += Connected->CodeName == CodeName ? 1 : 0;
		}
		if (Held >= ChildStackCount)
		{
			return;
		}
	}
	// Set after all the refusals above, so a child that is not spawned costs no activation.
	bConsumeActivationPending = true;
	UE_LOG(LogMetaModifierEvents, Verbose, TEXT("Spawning a child '%s'"), *CodeName.ToString());
	OwnerComponent->SpawnMetaModifier(CodeName);
}

// Deals the damage on the machine that controls the owner. A non-pawn has no controlling machine
// to look for and is damaged directly.
void UMetaModifierComponent::ApplyDamageToOwner(AActor* Owner, const FCorvainDamageDescriptor& Descriptor)
{
	const APawn* Pawn = Cast<APawn>(Owner);
	if (!IsLive(Owner))
	{
		return;
	}
	if (Pawn == nullptr || Pawn->IsLocallyControlled())
	{
		UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Owner, this, Descriptor);
		return;
	}
	AServerRelay* Relay = AServerRelay::GetPlayerControllerServerRelay(UCorvainGameplayStatics::GetRemotePlayerController(this, 0));
	if (IsValid(Relay) && !Relay->IsActorBeingDestroyed())
	{
		// The pawn belongs to the remote player, so the descriptor is sent to that player's relay
		// and the damage is applied there.
		Relay->ClientApplyDamage(Owner, this, Descriptor);
	}
}

void UMetaModifierComponent::DamageOwner(float Amount, TSubclassOf<UCorvainDamageType> DamageTypeClass)
{
	// Dealt once, from the modifier's authority to the machine that controls the owner: both peers
	// run the handlers.
	if (!IsValid(CachedOwnerCharacter) || !HasModifierAuthority())
	{
		return;
	}
	FCorvainDamageDescriptor Descriptor;
	Descriptor.Damage = Amount;
	Descriptor.DamageTypeClass = DamageTypeClass;
	ApplyDamageToOwner(CachedOwnerCharacter, Descriptor);
}

// Both event slots are tried, A before B, and both run if they share the type. These events carry
// no target tags, so a tag filter is tested against an empty set.
void UMetaModifierComponent::TryTriggerOnEvent(EMetaModifierEventType EventType, bool bInScope, AActor* Target, UMetaModifierBaseComponent* Other)
{
	static const TSet<FName> NoTags;
	for (const FMetaModifierCombinationEvent* Event : {&EventA, &EventB})
	{
		// The validity test is repeated for each slot because running A can destroy the modifier.
		// Type None is refused, or a None request would match slots that were left unset.
		if (Event->Type == EventType && EventType != EMetaModifierEventType::None && IsValid(this))
		{
			RunCombinationEvent(*Event, bInScope, NoTags, Target, Other);
		}
	}
}

// Runs one event in a fixed order: filters and draw, then listeners, then state changes on the
// authority, then the explosion and effect on every peer, and last the removal of the modifier.
// With bInScope the caller has an activation scope open, which decides how that removal is done.
void UMetaModifierComponent::RunCombinationEvent(const FMetaModifierCombinationEvent& Event, bool bInScope, const TSet<FName>& Tags, AActor* Target, UMetaModifierBaseComponent* Other)
{
	// Without another modifier the type is None, which passes an empty OtherTypes set or one that
	// lists None.
	const EMetaModifierType OtherType = IsValid(Other) ? Other->Type : EMetaModifierType::None;
	if (!Event.PassesTags(Tags) || !TypesMatch(Event.OtherTypes, OtherType))
	{
		return;
	}
	// A certain event draws nothing, so that it leaves the shared random sequence as it was.
	if (Event.Probability < 1.f && !UKismetMathLibrary::RandomBoolWithWeight(Event.Probability))
	{
		return;
	}
	// The event is read where it lives, not copied (a copy costs its arrays on every kill): the
	// component outlives the run (its removal is deferred), the one array walked (the children)
	// is copied before the walk, and the rest are plain values read as they stand.
	const FMetaModifierCombinationEvent& Fired = Event;
	OnCombinationEventTriggered.Broadcast(this, Fired.Type);
	// A listener may have destroyed the modifier, and nothing below may run on it then.
	if (!IsValid(this))
	{
		return;
	}
	const bool bAuthority = HasModifierAuthority();
	if (bAuthority)
	{
		ApplyCombinationActivation(Fired);
		ApplyCombinationOwnerEffects(Fired, OtherType);
	}
	// Damage changes state once, where the modifier has authority; a peer without it only shows
	// what the event does.
	if (bAuthority)
	{
		ApplyCombinationDamage(Fired, Target);
	}
	// Called on both peers, as Explode itself decides between dealing the damage and only showing
	// the blast.
	Explode(Fired.Explosion, &ExplosionEffectName, nullptr);
	SpawnEffect(Fired.Effect.Get(), Fired.EffectSharedTag);
	if (Fired.bDestroyMetaModifier && bAuthority && IsValid(this))
	{
		if (bInScope)
		{
			bConsumeActivationPending = true;
			// Makes the pending activation the last one, whatever the count was: 5 left, or 0 for
			// no limit, both become 1, and the end of the scope then consumes it and removes the
			// modifier.
			ActivationsUntilRemoved = 1;
		}
		else if (UWorld* World = GetWorld())
		{
			// No scope is open to do the removal, so it waits for the next tick, when the callers
			// up the stack are done with the component. The weak binding drops the call if the
			// component is gone by then.
			World->GetTimerManager().SetTimerForNextTick(FTimerDelegate::CreateWeakLambda(this, [this]() { DestroyComponent(false); }));
		}
	}
}

void UMetaModifierComponent::ApplyCombinationActivation(const FMetaModifierCombinationEvent& Event)
{
	if (!Event.bConsumeActivation)
	{
		return;
	}
	// Index 0 counts on slot A, any other index on slot B.
	int32& Counter = Event.EventIndex != 0 ? EventBActivationsUntilRemoved : EventAActivationsUntilRemoved;
	bool bRemove = false;
	// A counter of 0 means no limit and is left alone. From 2 it drops to 1 and the modifier
	// stays; from 1 it drops to 0 and asks for removal.
	if (Counter >= 1)
	{
		--Counter;
		bRemove = Counter < 1;
	}
	// Called even when nothing ran out, because HandleRemoval then announces the change.
	HandleRemoval(bRemove);
}

// Applies the changes to the owner one after another, each with its own filter on the other
// modifier's type. RunCombinationEvent calls it on the authority only, and nothing in here checks
// that again.
void UMetaModifierComponent::ApplyCombinationOwnerEffects(const FMetaModifierCombinationEvent& Event, EMetaModifierType OtherType)
{
	SpawnCombinationChild(Event, OtherType);
	if (TypeMatches(Event.ModifySanityType, OtherType))
	{
		ModifyOwnerSanity(Event.ModifySanity);
	}
	// The size test uses the maximum's own change, so an event may alter the maximum and leave
	// current sanity alone, or the reverse.
	UPlayerSanityComponent* MaxSanity = TypeMatches(Event.ModifyMaxSanityType, OtherType) ? SanityOf(CachedOwnerCharacter, Event.ModifyMaxSanity) : nullptr;
	if (MaxSanity != nullptr)
	{
		MaxSanity->ModifyMaxSanity(Event.ModifyMaxSanity);
	}
	if (!IsValid(CachedOwnerCharacter))
	{
		return;
	}
	UHealthComponent* Health = CachedOwnerCharacter->GetHealthComponent();
	if (Event.ModifyHealth != 0.f && TypeMatches(Event.ModifyHealthType, OtherType))
	{
		// The sign picks the call, and Drain takes a positive amount: 10 heals 10, while -10
		// drains 10.
		Event.ModifyHealth > 0.f ? HealOwner(Event.ModifyHealth, true) : Health->Drain(-Event.ModifyHealth, nullptr);
	}
	if (Event.ModifyMaxHealth != 0.f && TypesMatch(Event.ModifyMaxHealthTypes, OtherType))
	{
		Health->ModifyMaxHealth(Event.ModifyMaxHealth);
	}
	UProficiencyComponent* Proficiency = CachedOwnerCharacter->FindComponentByClass<UProficiencyComponent>();
	if (Event.ModifyProficiency != 0.f && TypeMatches(Event.ModifyProficiencyType, OtherType) && Proficiency != nullptr)
	{
		Proficiency->AddPoints(Event.ModifyProficiency, true, NAME_None);
	}
	if (Event.ModifyPropertyType != EMetaModifierModifyPropertyType::None && TypeMatches(Event.ModifyPropertyModType, OtherType))
	{
		ApplyCombinationProperty(Event);
	}
	UThingDestructionComponent* Destruction = CachedOwnerCharacter->FindComponentByClass<UThingDestructionComponent>();
	// The order of the tests matters to the random sequence: a probability of 0 draws nothing,
	// while any other draws even if the owner has no destruction component.
	if (Event.DestroyThingEventProbability > 0.f && UKismetMathLibrary::RandomBoolWithWeight(Event.DestroyThingEventProbability) && Destruction != nullptr)
	{
		Destruction->DestroyThing({});
	}
	SpawnCombinationModifiers(Event);
}

void UMetaModifierComponent::SpawnCombinationModifiers(const FMetaModifierCombinationEvent& Event)
{
	// The thing the event destroyed just before may have been this modifier, which forgot its owner.
	UMetaModifierOwnerComponent* Owner = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->FindComponentByClass<UMetaModifierOwnerComponent>() : nullptr;
	if (Event.SpawnRandomMetaModifierModType == EMetaModifierType::None || Owner == nullptr)
	{
		return;
	}
	const int32 Spread = Event.SpawnRandomMetaModifierMaxCount - Event.SpawnRandomMetaModifierMinCount;
	// Picks 0 to Spread with even odds. For a minimum of 1 and a maximum of 3, Spread is 2, and a
	// draw of 0.5 gives 1.5, cut to 1, so two are spawned. The Min covers a draw of exactly 1,
	// which would give 3. A maximum below the minimum adds nothing.
	const int32 Extra = Spread < 0 ? 0 : FMath::Min(Spread, FMath::TruncToInt(FMath::FRand() * (Spread + 1)));
	for (int32 Spawned = 0; Spawned < Event.SpawnRandomMetaModifierMinCount + Extra; ++Spawned)
	{
		Owner->SpawnRandomMetaModifier(Event.SpawnRandomMetaModifierModType);
	}
}

// Damages either the target or the owner, never both. RunCombinationEvent calls it on the
// authority only.
void UMetaModifierComponent::ApplyCombinationDamage(const FMetaModifierCombinationEvent& Event, AActor* Target)
{
	if (!(Event.Damage > 0.f))
	{
		return;
	}
	FCorvainDamageDescriptor Descriptor;
	Descriptor.Damage = Event.Damage;
	Descriptor.DamageDuration = Event.DamageDuration;
	Descriptor.DamageDelay = Event.DamageDelay;
	Descriptor.MaxDoTStacks = Event.MaxDamageOverTimeStackCount;
	Descriptor.DamagePfx = Event.DamageKZWEffect;
	UClass* TypeClass = Event.DamageTypeClass.Get();
	// An unset class, or one outside the game's damage types, becomes physical damage.
	Descriptor.DamageTypeClass = TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageType::StaticClass()) ? TypeClass : UCorvainDamageTypePhysical::StaticClass();
	// If the target is missing or dying, the damage is dropped and does not fall on the owner
	// instead.
	if (Event.bDamageOther && IsLive(Target))
	{
		UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Target, this, Descriptor);
	}
	else if (!Event.bDamageOther && IsValid(CachedOwnerCharacter))
	{
		ApplyDamageToOwner(CachedOwnerCharacter, Descriptor);
	}
}

// Picks one name at random from the event's list and passes it to SpawnChild, whose authority and
// stack limits still apply.
void UMetaModifierComponent::SpawnCombinationChild(const FMetaModifierCombinationEvent& Event, EMetaModifierType OtherType)
{
	if (Event.ChildNames.IsEmpty() || !TypesMatch(Event.ChildNamesTypes, OtherType))
	{
		return;
	}
	// Works on a copy, since pruning must not shorten the event's own list for later runs.
	TArray<FName, TInlineAllocator<8>> Names(Event.ChildNames);
	if (Event.bPruneExistingChildNames && ConnectionComponent != nullptr)
	{
		// Walks backwards so that RemoveAt shifts only entries already looked at.
		for (int32 Index = Names.Num() - 1; Index >= 0; --Index)
		{
			if (ConnectionComponent->HasMetaModifier(Names[Index]))
			{
				UE_LOG(LogMetaModifierEvents, Verbose, TEXT("Pruned child '%s' from spawning"), *Names[Index].ToString());
				Names.RemoveAt(Index);
			}
		}
	}
	if (Names.IsEmpty())
	{
		UE_LOG(LogMetaModifierEvents, Verbose, TEXT("No children available for spawning"));
		return;
	}
	const int32 Count = Names.Num();
	// Scales a draw of 0 to 32767 to an index. With three names, 16000 gives 1.46, cut to 1; the
	// top draw of 32767 gives 3, one past the end, which the Min brings back to 2.
	const int32 Picked = FMath::Min(FMath::TruncToInt(static_cast<float>(FMath::Rand()) * Count / 32767.f), Count - 1);
	SpawnChild(Names[Picked]);
}

// Sets off a radial blast at Location or, if that is null, at the owner's root. An explosion
// without damage or radius does nothing and costs no activation.
void UMetaModifierComponent::Explode(const FMetaModifierExplosion& Explosion, const FName* DefaultEffectName, const FVector* Location)
{
	if (!(Explosion.Damage > 0.f) || !(Explosion.Radius > 0.f))
	{
		return;
	}
	bConsumeActivationPending = true;
	const USceneComponent* Root = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetRootComponent() : nullptr;
	FVector Centre = Location != nullptr ? *Location : (Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector);
	const UCapsuleComponent* Capsule = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetCapsuleComponent() : nullptr;
	if (Explosion.PlayerCapsuleVOffset != 0.f && Capsule != nullptr)
	{
		// The offset is a fraction of the capsule's scaled half height. With a half height of 88,
		// a scale of 1 and an offset of -0.5, the centre moves down by 44. It is applied to a
		// given Location as well.
		Centre.Z += Explosion.PlayerCapsuleVOffset * Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z;
	}
	AActor* Source = GetOwner();
	UClass* TypeClass = Explosion.DamageTypeClass.Get();
	FCorvainDamageEvent DamageEvent(TypeClass != nullptr ? TSubclassOf<UCorvainDamageType>(TypeClass) : TSubclassOf<UCorvainDamageType>(UCorvainDamageType::StaticClass()), 0,
		Explosion.Damage, 0.f, Centre, nullptr, NAME_None, Source, Source != nullptr ? Source->GetInstigatorController() : nullptr, CachedOwnerCharacter);
	const bool bPlayers = Cast<APlayerCharacter>(CachedOwnerCharacter) != nullptr;
	DamageEvent.Descriptor.SourceType = bPlayers ? EDamageSourceType::Explosion : EDamageSourceType::DamageShape;
	// An event without targets would hurt nobody: a player's blast hurts what a player may hit,
	// anyone else's the players, never its own side.
	DamageEvent.Descriptor.DamageTarget = bPlayers ? static_cast<uint8>(static_cast<uint8>(EDamageTarget::Enemy) | static_cast<uint8>(EDamageTarget::Environment))
												   : static_cast<uint8>(EDamageTarget::Player);
	DamageEvent.Descriptor.RadialData.DamageRadius = Explosion.Radius;
	DamageEvent.Descriptor.RadialData.OuterDamage = Explosion.Damage;
	DamageEvent.Descriptor.RadialData.Falloff = 1.f;
	// The explosion's own effect takes precedence. The default particle name is set only without
	// one, so the two are not shown together.
	if (Explosion.Effect.Get() != nullptr)
	{
		SpawnEffect(Explosion.Effect.Get(), Explosion.EffectSharedTag);
	}
	else if (DefaultEffectName != nullptr)
	{
		DamageEvent.Descriptor.ExplosionData.ParticleName = *DefaultEffectName;
	}
	// The hit is dealt once, where the modifier has authority; the other peer shows it.
	HasModifierAuthority() ? (void)UCorvainDamageUtil::ApplyCorvainRadialDamage(Source, DamageEvent) : UCorvainDamageUtil::PlayRadialEffects(Source, DamageEvent);
}

// Uses the owner without a check of its own; ApplyCombinationOwnerEffects tests it beforehand. A
// component that the owner lacks makes its case do nothing.
void UMetaModifierComponent::ApplyCombinationProperty(const FMetaModifierCombinationEvent& Event)
{
	UProficiencyComponent* Proficiency = CachedOwnerCharacter->FindComponentByClass<UProficiencyComponent>();
	UAdrenalineComponent* Adrenaline = CachedOwnerCharacter->FindComponentByClass<UAdrenalineComponent>();
	const float Value = Event.ModifyPropertyValue;
	switch (Event.ModifyPropertyType)
	{
	case EMetaModifierModifyPropertyType::Clarity:
		if (const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
		{
			Social->AdjustClarity(Value);
		}
		break;
	case EMetaModifierModifyPropertyType::ProficiencyStep:
		if (Proficiency != nullptr)
		{
			Proficiency->AddPoints(Value, true, NAME_None);
		}
		break;
	case EMetaModifierModifyPropertyType::ProcifiencyLevel:
		if (Proficiency != nullptr)
		{
			// The value is added to the current level, with its fraction cut off: 1.9 raises it by
			// 1, and -1.9 lowers it by 1.
			Proficiency->SetLevel(Proficiency->GetLevel() + static_cast<int32>(Value));
		}
		break;
	case EMetaModifierModifyPropertyType::AdrenalineStep:
		if (Adrenaline != nullptr)
		{
			// The cast cuts the fraction off here too, so a value between -1 and 1 passes 0.
			Adrenaline->ModifyAdrenalineProgression(static_cast<int32>(Value));
		}
		break;
	case EMetaModifierModifyPropertyType::AdrenalineLevel:
		if (Adrenaline != nullptr)
		{
			Adrenaline->ModifyAdrenalineLevel(static_cast<int32>(Value));
		}
		break;
	default:
		break;
	}
}

#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/ThingDestructionComponent.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Kismet/KismetMathLibrary.h"
#include "TimerManager.h"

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

	void ModifyPlayerSanity(ACorvainCharacter* Owner, float Delta, bool bMaximum)
	{
		const APlayerCharacter* Player = Cast<APlayerCharacter>(Owner);
		if (FMath::Abs(Delta) <= 0.0001f || !IsValid(Player) || Player->PlayerSanity == nullptr)
		{
			return;
		}
		bMaximum ? Player->PlayerSanity->ModifyMaxSanity(Delta) : Player->PlayerSanity->ModifySanity(Delta);
	}
}

void UMetaModifierComponent::TryTriggerOnEvent(EMetaModifierEventType EventType, bool bInScope, AActor* Target, UMetaModifierBaseComponent* Other)
{
	static const TSet<FName> NoTags;
	for (const FMetaModifierCombinationEvent* Event : {&EventA, &EventB})
	{
		if (Event->Type == EventType && EventType != EMetaModifierEventType::None && IsValid(this))
		{
			RunCombinationEvent(*Event, bInScope, NoTags, Target, Other);
		}
	}
}

void UMetaModifierComponent::RunCombinationEvent(const FMetaModifierCombinationEvent& Event, bool bInScope, const TSet<FName>& Tags, AActor* Target, UMetaModifierBaseComponent* Other)
{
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
	// The event is copied: an effect may reach content that edits this modifier's events.
	const FMetaModifierCombinationEvent Fired = Event;
	OnCombinationEventTriggered.Broadcast(this, Fired.Type);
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
	ApplyCombinationDamage(Fired, Target);
	SpawnEffect(Fired.Effect.Get(), Fired.EffectSharedTag);
	if (Fired.bDestroyMetaModifier && bAuthority && IsValid(this))
	{
		if (bInScope)
		{
			bConsumeActivationPending = true;
			ActivationsUntilRemoved = 1;
		}
		else if (UWorld* World = GetWorld())
		{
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
	int32& Counter = Event.EventIndex != 0 ? EventBActivationsUntilRemoved : EventAActivationsUntilRemoved;
	bool bRemove = false;
	if (Counter >= 1)
	{
		--Counter;
		bRemove = Counter < 1;
	}
	HandleRemoval(bRemove);
}

void UMetaModifierComponent::ApplyCombinationOwnerEffects(const FMetaModifierCombinationEvent& Event, EMetaModifierType OtherType)
{
	if (TypeMatches(Event.ModifySanityType, OtherType))
	{
		ModifyPlayerSanity(CachedOwnerCharacter, Event.ModifySanity, false);
	}
	if (TypeMatches(Event.ModifyMaxSanityType, OtherType))
	{
		ModifyPlayerSanity(CachedOwnerCharacter, Event.ModifyMaxSanity, true);
	}
	if (!IsValid(CachedOwnerCharacter))
	{
		return;
	}
	UHealthComponent* Health = CachedOwnerCharacter->GetHealthComponent();
	if (Event.ModifyHealth != 0.f && TypeMatches(Event.ModifyHealthType, OtherType) && Health != nullptr)
	{
		Event.ModifyHealth > 0.f ? HealOwner(Event.ModifyHealth, true) : Health->Drain(-Event.ModifyHealth, nullptr);
	}
	if (Event.ModifyMaxHealth != 0.f && TypesMatch(Event.ModifyMaxHealthTypes, OtherType) && Health != nullptr)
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
	const int32 Extra = Spread < 0 ? 0 : FMath::Min(Spread, FMath::TruncToInt(FMath::FRand() * (Spread + 1)));
	for (int32 Spawned = 0; Spawned < Event.SpawnRandomMetaModifierMinCount + Extra; ++Spawned)
	{
		Owner->SpawnRandomMetaModifier(Event.SpawnRandomMetaModifierModType);
	}
}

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
	Descriptor.DamageTypeClass = TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageType::StaticClass()) ? TypeClass : UCorvainDamageTypePhysical::StaticClass();
	AActor* Victim = Event.bDamageOther ? Target : CachedOwnerCharacter;
	// The owner's own damage is dealt by the machine that controls it.
	const bool bOwnersMachine = Event.bDamageOther || (IsValid(CachedOwnerCharacter) && CachedOwnerCharacter->IsLocallyControlled());
	if (IsValid(Victim) && !Victim->IsActorBeingDestroyed() && bOwnersMachine)
	{
		UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Victim, this, Descriptor);
	}
}

void UMetaModifierComponent::ApplyCombinationProperty(const FMetaModifierCombinationEvent& Event)
{
	UProficiencyComponent* Proficiency = CachedOwnerCharacter->FindComponentByClass<UProficiencyComponent>();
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
			Proficiency->ModifyLevel(static_cast<int32>(Value));
		}
		break;
	default:
		// The adrenaline's steps and levels are not open to modifiers yet.
		break;
	}
}

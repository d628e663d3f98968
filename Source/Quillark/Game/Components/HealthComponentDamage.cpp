// The damage road of the health component: refusal, damage over time, radial spread, routing to
// the deciding peer, multipliers, the last chance, health, announcement and death.

#include "Game/Components/HealthComponent.h"

#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/DamageMultiplierManagerComponent.h"
#include "Game/Components/DamageTargetListenerComponent.h"
#include "Game/Components/HealthConsoleVariables.h"
#include "Game/Components/HealthTweakables.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeCurse.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeLifeLeech.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSanity.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlash.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlashStrong.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeStagger.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeWeaken.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// A health left below this counts as none.
	constexpr float DeadHealthTolerance = 1e-4f;

	// Settings are read from the class default object, so no damage type instance is ever created.
	// A missing class or one outside the UCorvainDamageType family gives null, which IsRefused
	// turns into a refusal.
	const UCorvainDamageType* DamageTypeOf(const FCorvainDamageEvent& DamageEvent)
	{
		const UClass* Class = DamageEvent.Descriptor.DamageTypeClass.Get();
		return Class != nullptr && Class->IsChildOf(UCorvainDamageType::StaticClass()) ? Cast<UCorvainDamageType>(Class->GetDefaultObject()) : nullptr;
	}

	// Subclasses match too, so a type derived from the slash type, for example, gets the slash
	// treatment everywhere below.
	template <class TypeClass>
	bool IsOfDamageType(const FCorvainDamageEvent& DamageEvent)
	{
		const UClass* Class = DamageEvent.Descriptor.DamageTypeClass.Get();
		return Class != nullptr && Class->IsChildOf(TypeClass::StaticClass());
	}

	bool IsFiniteVector(const FVector& Vector)
	{
		return FMath::IsFinite(Vector.X) && FMath::IsFinite(Vector.Y) && FMath::IsFinite(Vector.Z);
	}

	// The finite test matters for infinity, which would pass the comparison alone; NaN fails
	// either way.
	bool IsFiniteNonNegative(float Value)
	{
		return FMath::IsFinite(Value) && Value >= 0.f;
	}
}

// Asked again at each stage (TakeDamage, ApplyDamage, ApplyDamage_Internal), because the owner may
// die or turn invulnerable between the first call and the moment the deciding machine applies the
// hit. Passing it also guarantees a non-null damage type, which ApplyDamageMultipliers relies on.
bool UHealthComponent::IsRefused(const FCorvainDamageEvent& DamageEvent) const
{
	const UCorvainDamageType* Type = DamageTypeOf(DamageEvent);
	if (!bIsAlive || Type == nullptr)
	{
		return true;
	}
	// Either the type's force flag or the descriptor's own flag is enough to get through
	// invulnerability. Neither one revives a dead owner's ability to take damage, since that was
	// tested above.
	if (IsInvulnerable(DamageEvent.EventId) && !Type->bForceTakeDamage && !DamageEvent.Descriptor.bIgnoreInvulnerability)
	{
		return true;
	}
	return !CanApplyDamage(Type, DamageEvent.Descriptor.DamageTarget);
}

bool UHealthComponent::CanApplyDamage(const UCorvainDamageType* DamageType, uint8 DamageTarget) const
{
	// The targets are bit masks and one shared bit is enough: 6 against an accepted 4 passes, 2
	// against 4 does not. A target of 0 shares no bit and is refused.
	if (DamageType == nullptr || (DamageTarget & AcceptedDamageTarget) == 0)
	{
		return false;
	}
	UClass* Class = DamageType->GetClass();
	const auto IsListed = [Class](const TArray<UClass*>& List) {
		return List.ContainsByPredicate([Class](const UClass* Entry) { return Entry != nullptr && Class->IsChildOf(Entry); });
	};
	// An empty list means no restriction, not that nothing is accepted. Entries also cover their
	// subclasses.
	if (AcceptedDamageTypeClasses.Num() > 0 && !IsListed(AcceptedDamageTypeClasses))
	{
		return false;
	}
	// Forced damage skips this second list but not the first one, so AcceptedDamageTypeClasses
	// still binds it.
	if (RealtimeAcceptedDamageTypeClasses.Num() > 0 && !DamageType->bForceTakeDamage && !IsListed(RealtimeAcceptedDamageTypeClasses))
	{
		return false;
	}
	// A type scaled to practically nothing is refused outright instead of landing as a zero hit,
	// so it causes no stun, knockback or announcement.
	return GetDamageTypeMultiplier(Class) > 1e-4f;
}

bool UHealthComponent::IsVulnerableComponent(UPrimitiveComponent* Component) const
{
	// A hit without a usable component cannot be tied to a protected part, so it counts as
	// vulnerable, as does every component when the owner lists none.
	if (!IsValid(Component) || Component->IsBeingDestroyed())
	{
		return true;
	}
	return OwnerVulnerableComponents.Num() == 0 || OwnerVulnerableComponents.Contains(Component);
}

// Entry point for a hit. The result says whether the hit was accepted, not whether health went
// down: a machine that leaves the decision to another one also gets true from ApplyDamage.
bool UHealthComponent::TakeDamage(const FCorvainDamageEvent& DamageEvent)
{
	AActor* Owner = GetOwner();
	// Sent before the refusal test, so listeners of OnAnyHit also hear of hits that do no damage.
	OnAnyHit.Broadcast(Owner, DamageEvent);
	if (IsRefused(DamageEvent))
	{
		return false;
	}
	// An owner that has not begun play cannot take the hit directly yet, so it goes the same way
	// as damage with a duration. Radial falloff is not worked out on this branch.
	if ((Owner != nullptr && !Owner->HasActorBegunPlay()) || DamageEvent.Descriptor.DamageDuration > 0.f)
	{
		return AddStickyDamage(DamageEvent);
	}
	bool bTaken = false;
	if (DamageEvent.Descriptor.RadialData.DamageRadius > 0.f)
	{
		FCorvainDamageEvent Copy = DamageEvent;
		const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
		const FVector Delta = (Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector) - DamageEvent.ImpactPoint;
		const float Distance = Delta.Size();
		// At the very centre of the blast there is no direction to normalise; the zero vector
		// avoids a division by zero and gives ApplyImpulse nothing to push along.
		Copy.DamageDirection = Distance > 1e-6f ? Delta / Distance : FVector::ZeroVector;
		const FCorvainRadialDamageDescriptor& Radial = DamageEvent.Descriptor.RadialData;
		const float Ratio = FMath::Clamp(Distance / Radial.DamageRadius, 0.f, 1.f);
		const float Damage = DamageEvent.Descriptor.Damage;
		// Blends from full damage at the centre to OuterDamage at the rim. With Damage 100,
		// OuterDamage 20, radius 400 and distance 200, a falloff of 1 gives 0.5 * (20 - 100) + 100
		// = 60, and a falloff of 2 gives 80. The ratio is clamped, so an owner beyond the radius
		// still takes OuterDamage, not zero; choosing who is in range is up to the caller.
		Copy.Descriptor.Damage = FMath::Pow(Ratio, Radial.Falloff) * (Radial.OuterDamage - Damage) + Damage;
		bTaken = ApplyDamage(Copy);
	}
	else
	{
		bTaken = ApplyDamage(DamageEvent);
	}
	if (bTaken)
	{
		SetComponentTickEnabled(true);
	}
	return bTaken;
}

// Picks the one machine that decides the hit, so that a hit simulated on several machines is
// applied once. The others return true without touching health.
bool UHealthComponent::ApplyDamage(const FCorvainDamageEvent& DamageEvent)
{
	if (IsRefused(DamageEvent))
	{
		return false;
	}
	// A player without a controller, or any player while bHostDecidesHits is set, falls to the
	// authority instead of the controlling machine.
	if (IsValid(CachedOwnerCharacter) && CachedOwnerCharacter->IsPlayer())
	{
		// A player's hit is decided by the machine that controls that player.
		if (CachedOwnerCharacter->IsLocallyControlled() || ((CachedOwnerCharacter->GetController() == nullptr || bHostDecidesHits) && ComponentHasAuthority()))
		{
			ServerApplyDamage(DamageEvent);
		}
		return true;
	}
	const AActor* Owner = GetOwner();
	UWorld* World = GetWorld();
	if (!IsValid(Owner) || World == nullptr)
	{
		return true;
	}
	AController* Instigator = DamageEvent.DamageInstigator.Get();
	if (IsValid(Instigator))
	{
		// Only the machine that controls the instigator reports the hit; every other machine that
		// saw it stops here.
		if (Instigator->IsLocalController())
		{
			FCorvainDamageEvent Routed = DamageEvent;
			// The mark comes back with MulticastDamageTaken, which uses it to tell predicted hits
			// from those the clients have yet to show.
			Routed.bFromClient = !ComponentHasAuthority();
			RouteToServer(Routed);
			if (!ComponentHasAuthority() && IsUsingClientSim())
			{
				// The client shows the result at once on ClientSimHealth while the host decides.
				// The event id is kept so that the host's answer to this very hit can be
				// recognised later and the two health values brought together.
				ApplyDamage_Internal(Routed, true);
				bClientSimHealthMatched = false;
				LastClientSimEventId = Routed.EventId;
				LastClientSimDamageTime = static_cast<float>(World->GetRealTimeSeconds());
				SetComponentTickEnabled(true);
			}
		}
		return true;
	}
	// Damage with no valid instigating controller has no reporting machine, so the authority
	// applies it alone.
	if (ComponentHasAuthority())
	{
		ServerApplyDamage(DamageEvent);
	}
	return true;
}

// Runs the full entry on the receiving machine, so the refusal is judged by that machine's own
// state before anything is sent on.
void UHealthComponent::ClientTakeDamage_Implementation(const FCorvainDamageEvent& DamageEvent)
{
	TakeDamage(DamageEvent);
}

// The engine drops a server call made on an actor the client's connection does not own, such as an
// enemy, so the hit travels through the local relay. Without a relay the direct call remains,
// which simply runs in place on the host.
void UHealthComponent::RouteToServer(const FCorvainDamageEvent& DamageEvent)
{
	AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this);
	if (!IsValid(Relay) || Relay->IsActorBeingDestroyed())
	{
		ServerApplyDamage(DamageEvent);
		return;
	}
	Relay->ServerSendDamage(this, DamageEvent);
}

// Checks only the contents of an event, not who sent it. A null damage type passes here and is
// turned away later by IsRefused.
bool UHealthComponent::IsAcceptableRemoteDamageEvent(const FCorvainDamageEvent& DamageEvent)
{
	const FCorvainDamageDescriptor& Descriptor = DamageEvent.Descriptor;
	const UClass* TypeClass = Descriptor.DamageTypeClass.Get();
	if (TypeClass != nullptr && !TypeClass->IsChildOf(UCorvainDamageType::StaticClass()))
	{
		return false;
	}
	// These settings override the victim's own rules, so they are accepted only from hits the host
	// creates itself.
	if (Descriptor.bIgnoreInvulnerability || Descriptor.bIgnoreAbsorbers || Descriptor.ForceLocationMultiplierProcessing
		|| (TypeClass != nullptr && GetDefault<UCorvainDamageType>(TypeClass)->bForceTakeDamage))
	{
		return false;
	}

	// A negative damage would raise health when subtracted, and a NaN would spread into every
	// later sum. Fluid force, the local multiplier, the health lost and the vectors may be
	// negative but must be finite.
	return IsFiniteNonNegative(Descriptor.Damage) && IsFiniteNonNegative(Descriptor.DamageDuration) && IsFiniteNonNegative(Descriptor.DamageDelay)
		&& IsFiniteNonNegative(Descriptor.Impulse) && IsFiniteNonNegative(Descriptor.RadialData.DamageRadius)
		&& IsFiniteNonNegative(Descriptor.RadialData.OuterDamage) && IsFiniteNonNegative(Descriptor.RadialData.Falloff)
		&& FMath::IsFinite(Descriptor.ExplosionData.FluidForce) && FMath::IsFinite(DamageEvent.LocalDamageMultiplier)
		&& FMath::IsFinite(DamageEvent.HealthLost) && IsFiniteVector(DamageEvent.ImpactPoint) && IsFiniteVector(DamageEvent.DamageDirection);
}

// The contents are tested first for both doors. Sender is used only for the relay door; the
// own-actor door passes null, as the connection already identifies the caller.
bool UHealthComponent::AcceptsDamageFromClient(const FCorvainDamageEvent& DamageEvent, const AController* Sender, EClientHitDoor Door) const
{
	if (!IsAcceptableRemoteDamageEvent(DamageEvent))
	{
		return false;
	}
	if (Door == EClientHitDoor::Relay)
	{
		return AcceptsRelayedDamageFrom(DamageEvent, Sender);
	}
	// A leech heals its instigator: a client's report of a hit on its own actor would heal a
	// player by a hit no one dealt it.
	return !IsOfDamageType<UCorvainDamageTypeLifeLeech>(DamageEvent) || Cast<ABasePlayerCharacter>(DamageEvent.DamageInstigatorActor.Get()) == nullptr;
}

bool UHealthComponent::AcceptsRelayedDamageFrom(const FCorvainDamageEvent& DamageEvent, const AController* Sender) const
{
	const ACorvainCharacter* Victim = Cast<ACorvainCharacter>(GetOwner());
	// Hits on players are decided by the machine that controls them, so a relayed one from another
	// client has no place here.
	if (IsBeingDestroyed() || (Victim != nullptr && Victim->IsPlayer()))
	{
		return false;
	}
	// A client may report only its own hits: the instigating controller must be the sender, and
	// the check below holds the instigating actor to the sender's pawn or something the sender
	// owns. A missing actor is allowed.
	if (Sender == nullptr || DamageEvent.DamageInstigator.Get() != Sender)
	{
		return false;
	}
	const AActor* InstigatorActor = DamageEvent.DamageInstigatorActor.Get();
	return InstigatorActor == nullptr || InstigatorActor == Sender->GetPawn() || InstigatorActor->IsOwnedBy(Sender);
}

bool UHealthComponent::IsOwnedByRemoteClient() const
{
	const AActor* Owner = GetOwner();
	// On a client, an owned actor's connection leads to the server, so the net mode must be tested
	// as well. The host's own player has no net connection and therefore counts as local.
	return Owner != nullptr && GetNetMode() != NM_Client && Owner->GetNetConnection() != nullptr;
}

void UHealthComponent::ServerApplyDamage_Implementation(const FCorvainDamageEvent& DamageEvent)
{
	// The engine lets only the owning connection's calls through, so a call on an actor a client
	// owns came from that client; the host's own calls run here directly.
	if (IsOwnedByRemoteClient() && !bHostDecidesHits)
	{
		// A client's fall out of the world hurts its own player with the fall's forced damage,
		// which a peer may not deal otherwise: the host takes the fall it runs, with its own figure.
		FCorvainDamageEvent Fall;
		if (UPlayerFellOutOfWorldComponent::MakeHostFallDamage(GetOwner(), DamageEvent, Fall))
		{
			ApplyDamage_Internal(Fall, false);
			return;
		}
		if (!AcceptsDamageFromClient(DamageEvent, nullptr, EClientHitDoor::OwnActor))
		{
			WarnOfRefusedPeerHit();
			return;
		}
		ApplyDamageFromPeer(DamageEvent, true);
		return;
	}
	// The host runs this hit itself, so the mark is cleared; otherwise MulticastDamageTaken would
	// make clients skip the stun and visuals.
	FCorvainDamageEvent Local = DamageEvent;
	Local.bFromClient = false;
	ApplyDamage_Internal(Local, false);
}

void UHealthComponent::ApplyDamageFromPeer(const FCorvainDamageEvent& DamageEvent, bool bFromClient)
{
	if (!ComponentHasAuthority())
	{
		return;
	}
	// Whether a hit came from a client is the host's to say, not the sender's. The class caches
	// name classes by path: the host keeps only those already loaded, and loads nothing a peer names.
	FCorvainDamageEvent Checked = DamageEvent;
	Checked.bFromClient = bFromClient;
	if (Checked.DamageSourceClass.Get() == nullptr)
	{
		Checked.DamageSourceClass = TSoftClassPtr<AActor>();
	}
	if (Checked.DamageInstigatorActorClass.Get() == nullptr)
	{
		Checked.DamageInstigatorActorClass = TSoftClassPtr<AActor>();
	}
	ApplyDamage_Internal(Checked, false);
}

// Hits dealt inside Apply are decided by the host even on players that clients control. The guard
// restores the old value on return, so the callback must deal its damage before returning; work it
// defers is not covered. Without authority the flag is held false and routing stays as usual.
void UHealthComponent::ApplyHostDecidedHits(TFunctionRef<void()> Apply)
{
	TGuardValue<bool> HostDecides(bHostDecidesHits, ComponentHasAuthority());
	Apply();
}

void UHealthComponent::WarnOfRefusedPeerHit()
{
	UE_LOG_RATE_LIMITED(RefusedHitWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused a peer's hit with numbers out of range, a foreign damage type or what only the host deals"),
		*GetNameSafe(GetOwner()));
}

// Applies a hit on the deciding machine, or predicts it when bClientSim is set. Event is the
// working copy that collects the final numbers, while DamageEvent keeps the raw amount that the
// weaken type needs.
void UHealthComponent::ApplyDamage_Internal(const FCorvainDamageEvent& DamageEvent, bool bClientSim)
{
	FCorvainDamageEvent Event = DamageEvent;
	if (!IsRefused(DamageEvent))
	{
		APlayerCharacter* PlayerInstigator = Cast<APlayerCharacter>(DamageEvent.DamageInstigatorActor.Get());
		float Damage = ApplyDamageMultipliers(Event, DamageEvent.Descriptor.Damage, PlayerInstigator);
		int32 Modifier = DamageModifierPercent;
		if (Cast<APlayerCharacter>(GetOwner()) != nullptr)
		{
			// Players always take at least 5 percent: a modifier of -120 becomes -95, so 40 damage
			// turns into 2. For other owners -120 gives a factor clamped to 0 and no damage.
			Modifier = FMath::Max(Modifier, -95);
		}
		const bool bAbsorbed = !DamageEvent.Descriptor.bIgnoreAbsorbers && bCachedActiveDamageAbsorbers;
		if (bAbsorbed)
		{
			// The hit goes on with zero damage instead of stopping, because ApplyOrdinaryDamage
			// still has to use up the absorber and announce it.
			Damage = 0.f;
		}
		else if (bCachedShouldDieFromNextDamage)
		{
			// Exactly the remaining health, bypassing the percentage modifier, so a reduction
			// cannot save the owner.
			Damage = Health;
		}
		else
		{
			// Rounding up comes before the percentage: with integer health 12.3 becomes 13, and a
			// modifier of 50 makes that 19.5.
			Damage = FMath::Max(1.f + Modifier * 0.01f, 0.f) * (bIntegerHealth ? FMath::CeilToFloat(Damage) : Damage);
		}
		LastDamageDirection = DamageEvent.DamageDirection;
		Event.Descriptor.Damage = Damage;
		if (!ApplySpecialDamageType(Event, Damage, DamageEvent.Descriptor.Damage, bClientSim))
		{
			ApplyOrdinaryDamage(Event, Damage, bAbsorbed, bClientSim, PlayerInstigator);
		}
		if (const UWorld* World = GetWorld())
		{
			LastHitTime = static_cast<float>(World->GetTimeSeconds());
		}
		if (DamageEvent.Descriptor.Impulse > 0.f)
		{
			ApplyImpulse(DamageEvent.Descriptor.Impulse, 1.f, DamageEvent.DamageDirection);
		}
	}
	// Stands outside the refusal test, so a refused hit reaches it too, with its numbers
	// unchanged.
	HandleClientHitReactionForDamage(Event);
}

// Besides returning the product, this writes the local multiplier into Event and counts melee hits
// on a stunned owner, so it must run once per applied hit.
float UHealthComponent::ApplyDamageMultipliers(FCorvainDamageEvent& Event, float Damage, APlayerCharacter* PlayerInstigator)
{
	const UCorvainDamageType* Type = DamageTypeOf(Event);
	const UMetaModifierConnectionComponent* InstigatorModifiers =
		IsValid(PlayerInstigator) ? PlayerInstigator->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	if (IsValid(CachedDamageMultiplierComponent) && (Event.Component.IsValid() || Event.Descriptor.ForceLocationMultiplierProcessing))
	{
		float Multiplier = CachedDamageMultiplierComponent->GetLocalDamageMultiplierForLocation(Event.ImpactPoint);
		// The weak point bonuses apply only where the location already multiplies above 1. A
		// location value of 2 with a weak point multiplier of 1.5 gives 3; a value of 0.5 stays
		// 0.5.
		if (Multiplier > 1.f)
		{
			Multiplier *= Type->WeakPointDamageMultiplier;
			if (InstigatorModifiers != nullptr)
			{
				Multiplier *= InstigatorModifiers->AccumulateModifierMultiplier([](const UMetaModifierComponent* M) { return M->TargetWeakPointDamageMultiplier; });
			}
		}
		Damage *= Multiplier;
		Event.LocalDamageMultiplier = Multiplier;
	}
	if (InstigatorModifiers != nullptr)
	{
		// Measured before this hit lands. A modifier with a low health percent of 0.3 counts at 30
		// of 100 health and below, but not at 31.
		const float Ratio = Health > 0.f && AdjustedMaxHealth > 0.f ? Health / AdjustedMaxHealth : 0.f;
		Damage *= InstigatorModifiers->AccumulateModifierMultiplier([Ratio](const UMetaModifierComponent* M) {
			return M->DamageTargetLowHealthPercent >= Ratio ? M->DamageTargetLowHealthMultiplier : 1.f;
		});
	}
	if (const ACorvainCharacter* Dealer = Cast<ACorvainCharacter>(Event.DamageInstigatorActor.Get()))
	{
		Damage *= Dealer->GetDamageDealtMultiplier();
	}
	if (StunStatus.StunState == ECharacterStunState::Stunned)
	{
		Damage *= EnemyTweakables::DamageMultiplierWhenStaggered.Get();
		if (IsOfDamageType<UCorvainDamageTypeSlash>(Event) || IsOfDamageType<UCorvainDamageTypeSlashStrong>(Event))
		{
			// The melee bonus fades to 1 as hits pile up. With a multiplier of 3 and a dissipation
			// of 0.25, the first hit gets 3, the second (1 - 3) * 0.25 + 3 = 2.5, and the fifth
			// and later ones 1. The counter rises after use, so the first hit gets the full bonus.
			const float Ramp = FMath::Clamp(StunStatus.MeleeHitsDuringStagger * EnemyTweakables::MeleeDamageMultiplierWhenStaggeredDissipation.Get(), 0.f, 1.f);
			const float MeleeMultiplier = EnemyTweakables::MeleeDamageMultiplierWhenStaggered.Get();
			Damage *= (1.f - MeleeMultiplier) * Ramp + MeleeMultiplier;
			++StunStatus.MeleeHitsDuringStagger;
		}
	}
	Damage *= GetDamageTypeMultiplier(Event.Descriptor.DamageTypeClass);
	if (IsValid(CachedOwnerCharacter))
	{
		Damage *= CachedOwnerCharacter->GetDamageTakenMultiplier();
	}
	return Damage;
}

// Returns true when the type replaces ordinary damage, so the owner's health is left alone. In a
// client simulation the lasting effects are skipped but the answer is still true, or the
// prediction would wrongly lower ClientSimHealth.
bool UHealthComponent::ApplySpecialDamageType(const FCorvainDamageEvent& Event, float Damage, float RawDamage, bool bClientSim)
{
	if (IsOfDamageType<UCorvainDamageTypeSanity>(Event))
	{
		AActor* Owner = GetOwner();
		UPlayerSanityComponent* Sanity = !bClientSim && Owner ? Owner->FindComponentByClass<UPlayerSanityComponent>() : nullptr;
		if (Sanity != nullptr)
		{
			Sanity->ModifySanity(-Damage);
		}
		return true;
	}
	if (IsOfDamageType<UCorvainDamageTypeStagger>(Event))
	{
		ApplyStunDamage(Event);
		return true;
	}
	if (IsOfDamageType<UCorvainDamageTypeCurse>(Event))
	{
		APlayerCharacter* Player = !bClientSim && Damage > 0.f ? Cast<APlayerCharacter>(CachedOwnerCharacter) : nullptr;
		if (Player != nullptr)
		{
			Player->Inventory->ApplyCurse();
		}
		return true;
	}
	if (IsOfDamageType<UCorvainDamageTypeLifeLeech>(Event))
	{
		AActor* Leecher = Event.DamageInstigatorActor.Get();
		UHealthComponent* LeecherHealth = !bClientSim && IsValid(Leecher) ? Leecher->FindComponentByClass<UHealthComponent>() : nullptr;
		if (LeecherHealth != nullptr)
		{
			// The leecher gains the multiplied damage, not the raw amount.
			LeecherHealth->Heal(Damage, false, false, EHealType::OneTime);
		}
		return true;
	}
	if (IsOfDamageType<UCorvainDamageTypeWeaken>(Event))
	{
		// The limit is tested before adding, so the sum may pass it: at 140 a raw hit of 0.3 adds
		// 30 and gives 170, after which further hits add nothing.
		if (!bClientSim && DamageModifierPercent < 150)
		{
			// The raw amount of the hit, not the multiplied one, is the percentage it adds.
			DamageModifierPercent += FMath::RoundToInt(RawDamage * 100.f);
		}
		return true;
	}
	return false;
}

void UHealthComponent::ApplyOrdinaryDamage(FCorvainDamageEvent& Event, float Damage, bool bAbsorbed, bool bClientSim, APlayerCharacter* PlayerInstigator)
{
	APlayerCharacter* Attacker = IsValid(PlayerInstigator) ? PlayerInstigator : nullptr;
	// In single player, damage without a player instigator is credited to the local player; in
	// multiplayer it stays uncredited.
	if (Attacker == nullptr && !UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		Attacker = UCorvainHelperLibrary::GetLocalPlayerCharacter(this);
	}
	if (IsValid(Attacker))
	{
		ApplySoftCapAndRecord(Damage, ShouldDamageSourceBeSoftCapped(Event.DamageSource.Get()), Attacker);
	}
	// A hit that would kill is cut so that LastChanceHealthRemaining is left: with 60 health and 1
	// remaining, a hit of 100 becomes 59. A hit flagged to kill outright is exempt.
	if (bHasLastChance && Health - Damage < DeadHealthTolerance && !bCachedShouldDieFromNextDamage && IsLastChanceActive())
	{
		Damage = Health - HealthTweakables::LastChanceHealthRemaining.Get();
		if (UCorvainGameplayStatics::IsTimelessTowerMode(this))
		{
			++LastChancesUsed;
		}
	}
	// Listeners read the amount from the event, so it must hold the final figure before any
	// broadcast.
	Event.Descriptor.Damage = Damage;
	AActor* Owner = GetOwner();
	if (bClientSim)
	{
		// The prediction touches only ClientSimHealth. Real health, absorbers and death wait for
		// the host, hence the early return.
		ClientSimHealth -= Damage;
		BroadcastToListeners(Event, [&](UDamageTargetListenerComponent* Listener) { Listener->OnTargetDamagedClientSim.Broadcast(Owner, Event); });
		OnVisualDamageTaken.Broadcast(Owner, Event);
		OnVisualHealthChanged.Broadcast(this);
		ApplyStunDamage(Event);
		return;
	}
	// Must be taken before SetHealth. Overkill is left out: 30 health hit for 50 loses 30.
	Event.HealthLost = FMath::Min(Health, Damage);
	const bool bWasDead = Health <= 0.f;
	float NewHealth = Health - Damage;
	if (NewHealth > 0.f && NewHealth < DeadHealthTolerance)
	{
		NewHealth = 0.f;
	}
	SetHealth(NewHealth);
	bDidTakeDamage = true;
	bDidTakeDamageTicked = false;
	// Announced only when a living owner really takes damage, so zero hits and hits on depleted
	// health send nothing over the network.
	if (!bWasDead && !bAbsorbed && Damage > 0.f)
	{
		MulticastDamageTaken(Owner, Event, Health);
	}
	else if (bAbsorbed)
	{
		SetInvulnerabilityTime(DamageAbsorptionInvulnerabilityTime, -1);
		// The flag is lowered before the broadcast, so handlers already see the absorber as spent.
		bCachedActiveDamageAbsorbers = false;
		OnDamageAbsorbed.Broadcast(Owner, Event);
	}
	// Comes after the damage announcement, so listeners hear of the damage before the death it
	// causes.
	PostProcessHealth(Event, true);
}

bool UHealthComponent::IsLastChanceActive() const
{
	// An owner already at or under the threshold gets no last chance: with a threshold of 25,
	// health 26 qualifies and 25 does not.
	if (!(Health - LowHealthThreshold >= DeadHealthTolerance))
	{
		return false;
	}
	if (!UCorvainGameplayStatics::IsTimelessTowerMode(this))
	{
		return true;
	}
	const int32 Allowed = HealthConsoleVariables::CVarLastChancesInTT.GetValueOnGameThread();
	// A negative setting means unlimited. With 1 allowed, the first use passes at a count of 0 and
	// the next is denied; 0 allows none.
	return !(Allowed >= 0 && LastChancesUsed >= Allowed);
}

// True means the owner was healed on the spot and the hit may go on to its reactions. False covers
// both death and a revive taken over by a handler, and PostProcessHealth then stops.
bool UHealthComponent::HandleHealthDepleted(const FCorvainDamageEvent& DamageEvent)
{
	if (bDemigodMode || IsImmortalFromDuoDemigodMode())
	{
		Heal(AdjustedMaxHealth, true, false, EHealType::OneTime);
		bReviveHandled = true;
		return true;
	}
	AActor* Owner = GetOwner();
	// Handlers answer during this call through HandleRevive, which is why callers clear
	// bReviveHandled beforehand; a stale true would block the death.
	OnTryRevive.Broadcast(Owner, DamageEvent);
	if (bReviveHandled || !bIsAlive)
	{
		return false;
	}
	// Lowered before the announcement, so damage dealt from a death handler is refused and cannot
	// start a second death.
	bIsAlive = false;
	MulticastDeath(Owner, DamageEvent);
	return false;
}

void UHealthComponent::PostProcessHealth(const FCorvainDamageEvent& DamageEvent, bool bApplyHitReaction)
{
	bReviveHandled = false;
	if (Health <= 0.f && !HandleHealthDepleted(DamageEvent))
	{
		return;
	}
	// A fall out of the world causes neither stun nor a hit reaction.
	if (bApplyHitReaction && !IsOfDamageType<UCorvainDamageTypeKillZ>(DamageEvent))
	{
		ApplyStunDamage(DamageEvent);
		const UCorvainDamageType* Type = DamageTypeOf(DamageEvent);
		// Damage over time skips the impact reaction, which would otherwise repeat with each
		// portion.
		if (DamageEvent.Descriptor.DamageDuration < 1e-8f && Type != nullptr && Type->bApplyDamageImpact)
		{
			AddHitReactionEvent(DamageEvent);
		}
	}
}

// Changes health directly on the authority, without refusal, multipliers, absorbers, last chance
// or a damage announcement. A loss can still lead to revive or death, with the owner named as its
// own source and instigator.
void UHealthComponent::ModifyHealth(float Modification)
{
	if (Modification == 0.f || !ComponentHasAuthority())
	{
		return;
	}
	SetHealth(Health + Modification);
	if (Modification > 0.f)
	{
		return;
	}
	AActor* Owner = GetOwner();
	FCorvainDamageEvent Event;
	Event.Descriptor.Damage = Modification;
	Event.Descriptor.DamageTypeClass = UCorvainDamageType::StaticClass();
	Event.DamageSource = Owner;
	Event.DamageInstigatorActor = Owner;
	Event.DamageSourceClass = FCorvainDamageEvent::ClassOfLiveActor(Owner);
	Event.DamageInstigatorActorClass = Event.DamageSourceClass;
	Event.DamageSourceComponent = this;
	Event.ImpactPoint = Owner != nullptr ? Owner->GetActorLocation() : FVector::ZeroVector;
	bReviveHandled = false;
	if (Health <= 0.f)
	{
		HandleHealthDepleted(Event);
	}
}

void UHealthComponent::Die()
{
	// Asks for more than the whole health: 80 becomes -80 before clamping. At 0 health the change
	// is 0 and ModifyHealth returns at once, so a repeated call starts no second death. Demigod
	// mode or a revive handler can still prevent it.
	ModifyHealth(-2.f * Health);
}

// Meant to be called while OnTryRevive is being broadcast. It only stops the death; restoring
// health is left to the caller.
void UHealthComponent::HandleRevive()
{
	bReviveHandled = true;
}

void UHealthComponent::SetHealth(float NewHealth)
{
	const float Clamped = ClampHealth(NewHealth);
	if (Clamped != Health)
	{
		Health = Clamped;
		// The engine does not run a rep notify on the machine that sets the value in C++, so it is
		// called by hand, and only on a real change.
		OnRep_Health();
	}
}

void UHealthComponent::BroadcastToListeners(const FCorvainDamageEvent& DamageEvent, TFunctionRef<void(UDamageTargetListenerComponent*)> Broadcast) const
{
	const AActor* InstigatorActor = DamageEvent.DamageInstigatorActor.Get();
	if (IsValid(InstigatorActor))
	{
		if (UDamageTargetListenerComponent* Listener = InstigatorActor->FindComponentByClass<UDamageTargetListenerComponent>())
		{
			Broadcast(Listener);
		}
	}
	const AActor* Source = DamageEvent.DamageSource.Get();
	// When source and instigator are the same actor, its listener is told once, not twice.
	if (IsValid(Source) && Source != InstigatorActor)
	{
		if (UDamageTargetListenerComponent* Listener = Source->FindComponentByClass<UDamageTargetListenerComponent>())
		{
			Broadcast(Listener);
		}
	}
}

void UHealthComponent::MulticastDamageTaken_Implementation(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent, float NewHealth)
{
	// Runs on the host and on clients, each taking the branches below that fit its role.
	HealthAfterLastDamage = NewHealth;
	BroadcastToListeners(DamageEvent, [&](UDamageTargetListenerComponent* Listener) { Listener->OnTargetDamaged.Broadcast(DamagedActor, DamageEvent); });
	const bool bServer = ComponentHasAuthority();
	if (!bServer && !DamageEvent.bFromClient)
	{
		// While the predicted health still stands apart from the real one, damage dealt by others
		// must be taken from it too, or it would read too high.
		if (!bClientSimHealthMatched)
		{
			ClientSimHealth -= DamageEvent.Descriptor.Damage;
		}
		ApplyStunDamage(DamageEvent);
		OnVisualDamageTaken.Broadcast(DamagedActor, DamageEvent);
		HandleClientHitReactionForDamage(DamageEvent);
	}
	if (bServer)
	{
		OnVisualDamageTaken.Broadcast(DamagedActor, DamageEvent);
	}
	OnDamageTaken.Broadcast(DamagedActor, DamageEvent);
	// Only the answer to the latest predicted hit settles the prediction. If hits A and B were
	// both predicted, the answer to A is passed over, as adopting it would briefly undo B.
	if (!bServer && DamageEvent.bFromClient && DamageEvent.EventId == LastClientSimEventId)
	{
		Health = NewHealth;
		OnRep_Health();
		MatchClientSimHealth();
	}
	SetComponentTickEnabled(true);
}

void UHealthComponent::MulticastDeath_Implementation(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// The death is the host's word: a client's copy can receive it before the replicated life
	// flag, and what its death handlers ask (the enemy manager counts a kill only of a dead
	// enemy) must already read dead.
	bIsAlive = false;
	BroadcastToListeners(DamageEvent, [&](UDamageTargetListenerComponent* Listener) { Listener->OnTargetKilled.Broadcast(DamagedActor, DamageEvent); });
	OnDeath.Broadcast(DamagedActor, DamageEvent);
}

// Only informs the listeners; health and stun stay as they are.
void UHealthComponent::NotifyTargetListenersOfDamageEvent(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent, bool bClientSim)
{
	BroadcastToListeners(DamageEvent, [&](UDamageTargetListenerComponent* Listener) {
		(bClientSim ? Listener->OnTargetDamagedClientSim : Listener->OnTargetDamaged).Broadcast(DamagedActor, DamageEvent);
	});
}

void UHealthComponent::ApplyImpulse(float Impulse, float Time, const FVector& Direction)
{
	if (IsValid(CachedOwnerCharacter))
	{
		// Direction is scaled as given, not normalised, so its length also affects the strength of
		// the push.
		CachedOwnerCharacter->RequestKnockback(Time, Direction * Impulse, false);
	}
}

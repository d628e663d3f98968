/*
 * Turns named melee attacks into damage by switching on groups of the owner's collision shapes and
 * hurting what they touch. BeginPlay moves the configured groups and attacks into lookups by name,
 * so settings must arrive before it. A request is queued first; a tick tests the running requests,
 * then switches on the shapes of the queued ones, which are first tested a tick later. Each test
 * overlaps or sweeps the shapes, sends damage for the actors found and starts the request's
 * cooldown. The tick ends by probing whether a critical dash is open.
 */
#include "Game/Components/HitboxManagerComponent.h"

#include "AkComponent.h"
#include "Animation/AnimMontage.h"
#include "Components/ShapeComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/CharacterStunTypes.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/SlowdownComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "CorvainHelperLibrary.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/GarbageCollection.h"
#include "ZRNTweakable.h"

namespace HitboxTweakables
{
	TZRNTweakable<float> CriticalDashCastScale(TEXT("corvain__enemy__hitbox__critical_dash_cast_scale"), 1.1f, true, 0.1f, 2.f);
	TZRNTweakable<float> CriticalDashPreAttackTiming(TEXT("corvain__enemy__hitbox__critical_dash_pre_attack_timing"), 0.2f, true, 0.f, 2.f);
}

namespace
{
	// The probe's channel: the one the things a dash can pass through block.
	constexpr ECollisionChannel CriticalDashChannel = ECC_GameTraceChannel12;

	// The probe's enlargement grows the axes unevenly (s cubed, squared, once), as tuned.
	FCollisionShape EnlargedForProbe(const FCollisionShape& Shape, float S)
	{
		// With a scale of 1.1 the factors are 1.331, 1.21 and 1.1, so a sphere of radius 50 is
		// probed at 66.55 and a box grows most along X. Other shapes keep their size.
		const float S2 = S * S;
		const float S3 = S2 * S;
		if (Shape.IsSphere())
		{
			return FCollisionShape::MakeSphere(Shape.GetSphereRadius() * S3);
		}
		if (Shape.IsCapsule())
		{
			return FCollisionShape::MakeCapsule(Shape.GetCapsuleRadius() * S3, Shape.GetCapsuleHalfHeight() * S2);
		}
		if (Shape.IsBox())
		{
			const FVector Half = Shape.GetBox();
			return FCollisionShape::MakeBox(FVector(Half.X * S3, Half.Y * S2, Half.Z * S));
		}
		return Shape;
	}

	// Below this slowdown factor a character's requests neither age nor hit.
	constexpr float FrozenSlowdownFactor = 0.01f;
	constexpr float MissingAttackMessageSeconds = 5.f;

	// The shape lists are cached at begin play and a shape can be destroyed later, so it is tested
	// before each use.
	bool IsLiveShape(const UShapeComponent* Shape)
	{
		return Shape != nullptr && IsValid(Shape) && !Shape->IsBeingDestroyed();
	}

	void SetShapeCollision(UShapeComponent* Shape, bool bOn)
	{
		Shape->SetCollisionEnabled(bOn ? ECollisionEnabled::QueryAndPhysics : ECollisionEnabled::NoCollision);
	}
}

UHitboxManagerComponent::UHitboxManagerComponent() : UHitboxManagerComponent(FObjectInitializer::Get())
{
}

UHitboxManagerComponent::UHitboxManagerComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	// Hitboxes are tested after the frame's movement.
	PrimaryComponentTick.TickGroup = TG_PostPhysics;
}

void UHitboxManagerComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	for (const FHitboxGroup& Configured : HitboxGroups)
	{
		// Two groups of the same name leave the later one in the lookup. Shapes are cached on this
		// copy in the map, not on the configured entry.
		FHitboxGroup& Group = HitboxGroupLookup.Add(Configured.GroupName, Configured);
		Group.CachedShapeComponents.Reset();
		for (const FComponentReference& Reference : Group.HitboxComponents)
		{
			UShapeComponent* Shape = Cast<UShapeComponent>(Reference.GetComponent(Owner));
			if (IsLiveShape(Shape))
			{
				Group.CachedShapeComponents.Add(Shape);
			}
		}
		for (UShapeComponent* Shape : Group.CachedShapeComponents)
		{
			// A shape used by several groups has one entry here. Its transform stays zero until a
			// tick with a sweeping request records it.
			ShapeAdditionalData.Add(Shape, FHitBoxShapeData());
			// Hitboxes start switched off; a request or an instant attack turns them on.
			SetShapeCollision(Shape, false);
		}
	}
	HitboxGroups.Empty();
	for (const FHitboxAttack& Attack : Attacks)
	{
		// Filled here and not changed elsewhere in this code. ImpendingAttacks points at the
		// entries, so a later addition could move them and leave those pointers dangling.
		AttackLookup.Add(Attack.AttackName, Attack);
	}
	OwnerAudioComponent = Owner != nullptr ? Owner->FindComponentByClass<UAkComponent>() : nullptr;
	Attacks.Empty();
	OwnerClass = FCorvainDamageEvent::ClassOfLiveActor(Owner);
	// Without attacks nothing can run or be probed: most characters have none and never tick.
	SetComponentTickEnabled(!AttackLookup.IsEmpty());
}

void UHitboxManagerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Requests run before the probe, so an attack that has just dealt damage is already cooling
	// down and no longer opens a dash by itself.
	TickHitboxRequests(DeltaTime);
	bIsCriticalDashAvailable = CheckIfCriticalDashIsAvailable();
}

void UHitboxManagerComponent::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	UHitboxManagerComponent* This = static_cast<UHitboxManagerComponent*>(InThis);
	for (FAttackRequestInstance& Request : This->AttackRequests)
	{
		// The damage classes in the older entries of running requests are reported by hand, so
		// they stay loaded as long as the request's copy needs them. The pointer is written back
		// because the collector may change it.
		for (FCorvainDamageDescriptor& Descriptor : Request.Attack.DamageDescriptors_OLD_USE_DAMAGESLIST)
		{
			UClass* DamageType = Descriptor.DamageTypeClass.Get();
			Collector.AddReferencedObject(DamageType, This);
			Descriptor.DamageTypeClass = DamageType;
		}
	}
}

// Queues a copy of the attack; the next tick that is not frozen starts it. Queuing rather than
// appending to AttackRequests matters because damage handlers can call this during a pass, when
// growing that array would invalidate the request being processed.
void UHitboxManagerComponent::AddAttackRequest(FName AttackName, UObject* Source, UAnimMontage* TiedAnimation)
{
	// An owner without health cannot be stunned, so it attacks.
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(GetOwner());
	const UHealthComponent* Health = Character != nullptr ? Character->GetHealthComponent() : nullptr;
	// StunDelayed does not count: until the stagger really starts, the owner may still attack.
	if (Health != nullptr && Health->GetStunState() == ECharacterStunState::Stunned)
	{
		return;
	}
	const FHitboxAttack* Attack = AttackLookup.Find(AttackName);
	if (Attack == nullptr)
	{
		if (GEngine != nullptr)
		{
			GEngine->AddOnScreenDebugMessage(-1, MissingAttackMessageSeconds, FColor::Red, FString::Printf(TEXT("Could not find hitbox attack %s"), *AttackName.ToString()));
		}
		return;
	}
	FAttackRequestInstance& Request = PendingNewAttackRequests.AddDefaulted_GetRef();
	Request.Attack = *Attack;
	Request.Source = Source;
	Request.TiedAnimation = TiedAnimation;
	Request.ActiveTimer = Attack->Duration;
	Request.DamageCooldownTimer = -1.f;
	Request.bFirstFrame = true;
	Request.bPendingKill = false;
}

// A filtered removal spares the queued requests, so one added in the same frame survives it.
void UHitboxManagerComponent::RemoveAttackRequests(UObject* Source, FName AttackName, UAnimMontage* TiedAnimation)
{
	// An empty filter matches everything and given filters must all match, so a source together
	// with a name removes that source's uses of that attack. With no filter at all, the queue is
	// emptied too.
	const bool bAll = Source == nullptr && AttackName.IsNone() && TiedAnimation == nullptr;
	for (FAttackRequestInstance& Request : AttackRequests)
	{
		if (bAll
			|| ((Source == nullptr || Request.Source == Source) && (AttackName.IsNone() || Request.Attack.AttackName == AttackName)
				&& (TiedAnimation == nullptr || Request.TiedAnimation == TiedAnimation)))
		{
			// Marking instead of removing keeps the array steady for a pass that may be running.
			// The tick removes marked requests and switches off their shapes.
			Request.bPendingKill = true;
		}
	}
	if (bAll)
	{
		PendingNewAttackRequests.Empty();
	}
}

bool UHitboxManagerComponent::IsAttackRequested(FName AttackName) const
{
	// Queued requests are not found, so right after AddAttackRequest this can still be false. A
	// marked request counts until the tick removes it.
	return AttackRequests.ContainsByPredicate([AttackName](const FAttackRequestInstance& Request) { return Request.Attack.AttackName == AttackName; });
}

void UHitboxManagerComponent::AddImpendingAttack(FName AttackName)
{
	if (const FHitboxAttack* Attack = AttackLookup.Find(AttackName))
	{
		// Adding a name twice stores it twice, and RemoveImpendingAttack takes out one entry per
		// call, so calls must be paired. Unknown names are ignored.
		ImpendingAttacks.Add(Attack);
	}
}

void UHitboxManagerComponent::RemoveImpendingAttack(FName AttackName)
{
	const int32 Index = ImpendingAttacks.IndexOfByPredicate([AttackName](const FHitboxAttack* Attack) { return Attack->AttackName == AttackName; });
	if (Index != INDEX_NONE)
	{
		ImpendingAttacks.RemoveAtSwap(Index);
	}
}

void UHitboxManagerComponent::ApplyAttackSettings(const FEnemyAttackSettings& Settings)
{
	// Assigning replaces the whole list, and does something only before BeginPlay, which copies
	// Attacks into the lookup and empties it.
	if (&Settings.HitboxAttacks != &Attacks)
	{
		Attacks = Settings.HitboxAttacks;
	}
}

void UHitboxManagerComponent::RemoveRequestAt(int32 Index)
{
	// The shapes are switched off while the request is still in the array, since its address is
	// how it is told apart from other users. The last request then moves into this index, so
	// callers test the same index again.
	DisableHitboxesForRequest(AttackRequests[Index]);
	AttackRequests.RemoveAtSwap(Index, 1, false);
}

void UHitboxManagerComponent::TickHitboxRequests(float DeltaTime)
{
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(GetOwner());
	if (!IsValid(Character) || Character->IsActorBeingDestroyed())
	{
		return;
	}
	// Slowdown stretches both duration and cooldown: at a factor of 0.5, a duration of 1 second
	// lasts 2. Below the frozen limit the whole step is skipped, so removals and queued requests
	// wait as well.
	const float Factor = Character->GetSlowdownComponent()->GetSlowdownFactor();
	if (Factor < FrozenSlowdownFactor)
	{
		return;
	}
	const float Scaled = DeltaTime * Factor;
	bool bAnySweep = false;
	for (int32 Index = 0; Index < AttackRequests.Num();)
	{
		FAttackRequestInstance& Request = AttackRequests[Index];
		// The timer is tested before it is lowered, so a duration of 0 still gets one pass and
		// ends on the next tick. A negative duration runs until the request is marked.
		if (Request.bPendingKill || (Request.Attack.Duration >= 0.f && Request.ActiveTimer < 0.f))
		{
			RemoveRequestAt(Index);
			continue;
		}
		if (Request.Attack.Duration >= 0.f)
		{
			Request.ActiveTimer -= Scaled;
		}
		bAnySweep |= Request.Attack.bSweepTrace;
		HandleCollisionForRequest(Scaled, AttackRequests[Index]);
		++Index;
	}
	// Recorded after all requests were tested, so every sweep in this tick starts from where the
	// shapes were a tick ago. A sweeping request's first pass, an overlap, also leads here and so
	// prepares its second.
	if (bAnySweep)
	{
		RecordShapeTransforms();
	}
	// Requests the passes' damage marked (a death, a content handler) go now.
	for (int32 Index = 0; Index < AttackRequests.Num();)
	{
		if (AttackRequests[Index].bPendingKill)
		{
			RemoveRequestAt(Index);
			continue;
		}
		++Index;
	}
	if (!PendingNewAttackRequests.IsEmpty())
	{
		// The flag describes the latest batch of attacks and is cleared when a new one starts.
		bDidLastAttackDealDamage = false;
		const int32 First = AttackRequests.Num();
		AttackRequests.Append(PendingNewAttackRequests);
		PendingNewAttackRequests.Reset();
		// Only the appended requests need their shapes switched on. They come after this tick's
		// passes, which gives the collision change time to register before their first test.
		for (int32 Index = First; Index < AttackRequests.Num(); ++Index)
		{
			EnableHitboxesForRequest(AttackRequests[Index]);
		}
	}
}

void UHitboxManagerComponent::RecordShapeTransforms()
{
	for (TPair<UShapeComponent*, FHitBoxShapeData>& Entry : ShapeAdditionalData)
	{
		if (IsLiveShape(Entry.Key))
		{
			Entry.Value.OldPosition = Entry.Key->GetComponentLocation();
			Entry.Value.OldRotation = Entry.Key->GetComponentQuat();
		}
	}
}

void UHitboxManagerComponent::EnableHitboxesForRequest(const FAttackRequestInstance& Request)
{
	for (const FName& GroupName : Request.Attack.HitboxGroups)
	{
		if (const FHitboxGroup* Group = HitboxGroupLookup.Find(GroupName))
		{
			for (UShapeComponent* Shape : Group->CachedShapeComponents)
			{
				// Group names without a match are skipped, and a shape that is already on for
				// another request simply stays on.
				if (IsLiveShape(Shape))
				{
					SetShapeCollision(Shape, true);
				}
			}
		}
	}
}

void UHitboxManagerComponent::DisableHitboxesForRequest(const FAttackRequestInstance& Request)
{
	DisableHitboxesForAttack(Request.Attack, &Request);
}

// A shape another running request still uses stays on; queued requests do not count.
void UHitboxManagerComponent::DisableHitboxesForAttack(const FHitboxAttack& Attack, const FAttackRequestInstance* Request)
{
	for (const FName& GroupName : Attack.HitboxGroups)
	{
		if (const FHitboxGroup* Group = HitboxGroupLookup.Find(GroupName))
		{
			for (UShapeComponent* Shape : Group->CachedShapeComponents)
			{
				if (IsLiveShape(Shape) && !IsShapeUsedByOtherRequest(Shape, Request))
				{
					SetShapeCollision(Shape, false);
				}
			}
		}
	}
}

// The excepted request is recognised by address; with null, every running request counts. Marked
// requests count too: if two that share a shape end in the same tick, the first leaves it on and
// the second switches it off.
bool UHitboxManagerComponent::IsShapeUsedByOtherRequest(const UShapeComponent* Shape, const FAttackRequestInstance* Except) const
{
	for (const FAttackRequestInstance& Other : AttackRequests)
	{
		if (&Other == Except)
		{
			continue;
		}
		for (const FName& GroupName : Other.Attack.HitboxGroups)
		{
			const FHitboxGroup* Group = HitboxGroupLookup.Find(GroupName);
			if (Group != nullptr && Group->CachedShapeComponents.Contains(Shape))
			{
				return true;
			}
		}
	}
	return false;
}

// A request cools down after each damaging pass; a negative cooldown keeps it cooling for good.
// The first pass always tests overlaps, the sweep needing the transforms of a tick before.
void UHitboxManagerComponent::HandleCollisionForRequest(float DeltaTime, FAttackRequestInstance& Request)
{
	// The tick that takes the timer below 0 still returns without testing. A cooldown of 0
	// therefore skips one tick after a hit: the timer goes from 0 to below 0, and the tick after
	// that can hurt again.
	if (Request.DamageCooldownTimer >= 0.f)
	{
		if (Request.Attack.PostDamageCooldown >= 0.f)
		{
			Request.DamageCooldownTimer -= DeltaTime;
		}
		return;
	}
	bool bTested = false;
	bool bEnded = false;
	// With bOnlyHitOneActor the first damaged actor ends the pass for all remaining shapes and
	// groups. Otherwise an actor touching two shapes is processed once for each.
	for (int32 GroupIndex = 0; GroupIndex < Request.Attack.HitboxGroups.Num() && !bEnded; ++GroupIndex)
	{
		const FHitboxGroup* Group = HitboxGroupLookup.Find(Request.Attack.HitboxGroups[GroupIndex]);
		if (Group == nullptr)
		{
			break;
		}
		for (int32 ShapeIndex = 0; ShapeIndex < Group->CachedShapeComponents.Num() && !bEnded; ++ShapeIndex)
		{
			UShapeComponent* Shape = Group->CachedShapeComponents[ShapeIndex];
			if (!IsLiveShape(Shape))
			{
				continue;
			}
			bTested = true;
			if (Request.Attack.bSweepTrace && !Request.bFirstFrame)
			{
				SweepPass(*Shape, Request, bEnded);
			}
			else
			{
				OverlapPass(*Shape, Request, bEnded);
			}
		}
	}
	// The first frame lasts until a live shape has really been tested, so a request that found
	// none does not begin with a sweep.
	if (bTested)
	{
		Request.bFirstFrame = false;
	}
}

void UHitboxManagerComponent::OverlapPass(UShapeComponent& Shape, FAttackRequestInstance& Request, bool& bEnded)
{
	// Switching the collision on refreshed the overlaps for the first pass.
	if (!Request.Attack.bSweepTrace && !Request.bFirstFrame)
	{
		Shape.UpdateOverlaps();
	}
	// The list is a member that is reused between passes, which spares an allocation for each
	// shape in each tick.
	Shape.GetOverlappingActors(OverlapScratch);
	for (int32 Index = 0; Index < OverlapScratch.Num() && !bEnded; ++Index)
	{
		bEnded = ProcessPassActor(OverlapScratch[Index], &Shape, Request);
	}
}

void UHitboxManagerComponent::SweepPass(UShapeComponent& Shape, FAttackRequestInstance& Request, bool& bEnded)
{
	const FHitBoxShapeData* Previous = ShapeAdditionalData.Find(&Shape);
	UWorld* World = GetWorld();
	if (Previous == nullptr || World == nullptr)
	{
		return;
	}
	// One rotation serves the whole sweep, halfway between the old and the new: a shape turned
	// from 0 to 90 degrees is swept at 45.
	const FQuat Rotation = FQuat::Slerp_NotNormalized(Previous->OldRotation, Shape.GetComponentQuat(), 0.5f).GetNormalized();
	World->ComponentSweepMulti(SweepScratch, &Shape, Previous->OldPosition, Shape.GetComponentLocation(), Rotation, FComponentQueryParams::DefaultComponentQueryParams);
	for (int32 Index = 0; Index < SweepScratch.Num() && !bEnded; ++Index)
	{
		AActor* Actor = SweepScratch[Index].GetActor();
		if (IsValid(Actor))
		{
			bEnded = ProcessPassActor(Actor, &Shape, Request);
		}
	}
}

// The result says whether the pass should stop, not whether damage was dealt: a hit by an attack
// that may hurt several actors returns false.
bool UHitboxManagerComponent::ProcessPassActor(AActor* Actor, UShapeComponent* Shape, FAttackRequestInstance& Request)
{
	if (!ProcessActorOverlappingHitbox(Actor, Shape, Request.Attack, &Request))
	{
		return false;
	}
	bDidLastAttackDealDamage = true;
	return Request.Attack.bOnlyHitOneActor;
}

void UHitboxManagerComponent::BuildDamageDescriptors(const FHitboxAttack& Attack, TArray<FCorvainDamageDescriptor, TInlineAllocator<4>>& OutDescriptors) const
{
	// One entry in DamagesList is enough to ignore the older list. Entries without a usable damage
	// type are dropped, so a list made up of those deals nothing and does not fall back.
	if (!Attack.DamagesList.IsEmpty())
	{
		for (const FMeleeDamage& Entry : Attack.DamagesList)
		{
			const UClass* DamageType = Entry.DamageType.Get();
			if (IsValid(DamageType) && DamageType->GetDefaultObject() != nullptr)
			{
				FCorvainDamageDescriptor& Descriptor = OutDescriptors.Add_GetRef(UCorvainHelperLibrary::MakeDamageDescriptorFromMeleeDamage(Entry));
				Descriptor.DamageTarget = static_cast<uint8>(Attack.DamageTarget);
			}
		}
		return;
	}
	for (const FCorvainDamageDescriptor& Old : Attack.DamageDescriptors_OLD_USE_DAMAGESLIST)
	{
		FCorvainDamageDescriptor& Descriptor = OutDescriptors.Add_GetRef(Old);
		if (Attack.bUseDamageTarget)
		{
			Descriptor.DamageTarget = static_cast<uint8>(Attack.DamageTarget);
		}
	}
}

FCorvainDamageEvent UHitboxManagerComponent::MakeHitboxDamageEvent(const FCorvainDamageDescriptor& Descriptor, const AActor& Actor, const UShapeComponent& Shape) const
{
	AActor* Owner = GetOwner();
	FCorvainDamageEvent Event;
	Event.Descriptor = Descriptor;
	Event.ImpactPoint = Shape.GetComponentLocation();
	Event.DamageDirection = Shape.GetComponentVelocity().GetSafeNormal();
	// A resting shape gives no direction, so the line from owner to target is used: from (0, 0, 0)
	// to (0, 200, 0) it is (0, 1, 0). If both stand on the same point the direction stays zero,
	// and GetHitReactionSourceLocation then uses the instigator's position.
	if (Event.DamageDirection.IsZero())
	{
		const USceneComponent* OwnerRoot = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
		const USceneComponent* ActorRoot = Actor.GetRootComponent();
		const FVector From = OwnerRoot != nullptr ? OwnerRoot->GetComponentLocation() : FVector::ZeroVector;
		const FVector To = ActorRoot != nullptr ? ActorRoot->GetComponentLocation() : FVector::ZeroVector;
		Event.DamageDirection = (To - From).GetSafeNormal();
	}
	Event.DamageSource = Owner;
	Event.DamageInstigatorActor = Owner;
	// An owner on its way out is not named as the source class; otherwise the class cached at
	// begin play saves working it out for each hit.
	Event.DamageSourceClass = IsValid(Owner) && !Owner->IsActorBeingDestroyed() ? OwnerClass : TSoftClassPtr<AActor>();
	Event.DamageInstigatorActorClass = Event.DamageSourceClass;
	Event.DamageInstigator = Owner != nullptr ? Owner->GetInstigatorController() : nullptr;
	return Event;
}

// A player's hit is otherwise decided by the machine that controls that player. An enemy's
// requests run only where its controller runs them, on the host: a client's machine never runs
// them, so the host decides the hit on a client's player as on its own (once, seen on both).
bool UHitboxManagerComponent::ApplyHitboxDamage(AActor& Actor, const FCorvainDamageEvent& DamageEvent) const
{
	const ACorvainCharacter* Attacker = Cast<ACorvainCharacter>(GetOwner());
	const ACorvainCharacter* Victim = Cast<ACorvainCharacter>(&Actor);
	UHealthComponent* Health = Victim != nullptr && Victim->IsPlayer() ? Victim->GetHealthComponent() : nullptr;
	// The ordinary way is taken for targets that are not players, for attacking players and on
	// machines without authority over the attacker.
	if (Health == nullptr || Attacker == nullptr || Attacker->IsPlayer() || !Attacker->HasAuthority())
	{
		return UCorvainDamageUtil::ApplyCorvainPointDamage(&Actor, DamageEvent, FHitResult());
	}
	bool bDealt = false;
	// The result is read as soon as the call returns, so the hit has to be applied within it; the
	// lambda must not be kept for later, as it refers to local variables.
	Health->ApplyHostDecidedHits([&] { bDealt = UCorvainDamageUtil::ApplyCorvainPointDamage(&Actor, DamageEvent, FHitResult()); });
	return bDealt;
}

// Deals every damage entry of the attack to one actor as a separate event. Entries after a
// successful one are still applied, and one success is enough for the sound, the cooldown and the
// broadcast, which each happen once.
bool UHitboxManagerComponent::ProcessActorOverlappingHitbox(AActor* Actor, UShapeComponent* Shape, const FHitboxAttack& Attack, FAttackRequestInstance* Request)
{
	if (Actor == nullptr || Shape == nullptr)
	{
		return false;
	}
	TArray<FCorvainDamageDescriptor, TInlineAllocator<4>> Descriptors;
	BuildDamageDescriptors(Attack, Descriptors);
	bool bDealt = false;
	for (const FCorvainDamageDescriptor& Descriptor : Descriptors)
	{
		bDealt |= ApplyHitboxDamage(*Actor, MakeHitboxDamageEvent(Descriptor, *Actor, *Shape));
	}
	if (!bDealt)
	{
		return false;
	}
	if (IsValid(OwnerAudioComponent))
	{
		OwnerAudioComponent->PostAkEvent(Attack.ImpactSound, 0, FString());
	}
	if (Request != nullptr)
	{
		// For a negative cooldown the 1 is just a value of 0 or more: HandleCollisionForRequest
		// does not count it down, so the request stays harmless until it ends.
		Request->DamageCooldownTimer = Attack.PostDamageCooldown >= 0.f ? Attack.PostDamageCooldown : 1.f;
	}
	OnHitboxDamage.Broadcast(Actor);
	return true;
}

// Runs an attack within the call, without a request: no stun or slowdown check, no duration and no
// cooldown. Each call can hurt the same actor again. Unknown names do nothing.
void UHitboxManagerComponent::DoAttackInstantly(FName AttackName)
{
	const FHitboxAttack* Found = AttackLookup.Find(AttackName);
	if (Found == nullptr)
	{
		return;
	}
	const FHitboxAttack Attack = *Found;
	bool bStop = false;
	for (int32 GroupIndex = 0; GroupIndex < Attack.HitboxGroups.Num() && !bStop; ++GroupIndex)
	{
		const FHitboxGroup* Group = HitboxGroupLookup.Find(Attack.HitboxGroups[GroupIndex]);
		if (Group == nullptr)
		{
			continue;
		}
		for (int32 ShapeIndex = 0; ShapeIndex < Group->CachedShapeComponents.Num() && !bStop; ++ShapeIndex)
		{
			UShapeComponent* Shape = Group->CachedShapeComponents[ShapeIndex];
			if (!IsLiveShape(Shape))
			{
				continue;
			}
			// Collision has to be on before the overlaps are refreshed, because a shape without
			// collision finds nothing.
			SetShapeCollision(Shape, true);
			Shape->UpdateOverlaps();
			// A local list, since a damage handler may call this while OverlapPass is still
			// walking the shared OverlapScratch.
			TArray<AActor*> Overlapping;
			Shape->GetOverlappingActors(Overlapping);
			for (int32 Index = 0; Index < Overlapping.Num() && !bStop; ++Index)
			{
				bStop = ProcessActorOverlappingHitbox(Overlapping[Index], Shape, Attack, nullptr) && Attack.bOnlyHitOneActor;
			}
		}
	}
	// Shapes stay on during the loop and are switched off together here. Passing no request means
	// that any running request using a shape keeps it on.
	DisableHitboxesForAttack(Attack, nullptr);
}

// Looks for a dash in three places: attacks the animations announce, attacks announced by
// AddImpendingAttack, and running requests. The first attack whose probe succeeds settles it.
bool UHitboxManagerComponent::CheckIfCriticalDashIsAvailable() const
{
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(GetOwner());
	if (IsValid(Character) && !Character->IsActorBeingDestroyed())
	{
		const UAnimationMessagingComponent* Messaging = Character->GetAnimationMessagingComponent();
		const float Window = HitboxTweakables::CriticalDashPreAttackTiming.Get();
		for (const FAnimHitboxAttackRequest& Impending : Messaging->GetImpendingHitboxAttacks())
		{
			// With the starting window of 0.2, an attack 0.15 seconds away is probed and one 0.3
			// seconds away is not. A name missing from the lookup is passed over.
			const FHitboxAttack* Attack = Impending.Time <= Window ? AttackLookup.Find(Impending.HitboxName) : nullptr;
			if (Attack != nullptr && CanTriggerCriticalDashForAttack(*Attack))
			{
				return true;
			}
		}
	}
	for (const FHitboxAttack* Attack : ImpendingAttacks)
	{
		if (CanTriggerCriticalDashForAttack(*Attack))
		{
			return true;
		}
	}
	// A request that dealt damage and cools down no longer counts.
	for (const FAttackRequestInstance& Request : AttackRequests)
	{
		// A request that has not hit yet holds -1. After a hit with a negative PostDamageCooldown
		// it holds 1 for good and so opens no further dash.
		if (Request.DamageCooldownTimer <= 0.f && CanTriggerCriticalDashForAttack(Request.Attack))
		{
			return true;
		}
	}
	return false;
}

// The probe uses the shapes' geometry, not their collision state: an idle attack is probed too.
bool UHitboxManagerComponent::CanTriggerCriticalDashForAttack(const FHitboxAttack& HitboxGroup) const
{
	const AActor* Owner = GetOwner();
	const UWorld* World = GetWorld();
	if (Owner == nullptr || World == nullptr)
	{
		return false;
	}
	const USceneComponent* Root = Owner->GetRootComponent();
	const FVector Start = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const float Scale = HitboxTweakables::CriticalDashCastScale.Get();
	// The probe ignores nothing, not even the owner: starting at the centre of the owner's own
	// body, which blocks the channel, it is a blocking hit at its start whatever lies ahead. That
	// is answered here without the sweep, which would walk a whole crowd to find it.
	const UPrimitiveComponent* OwnBody = Cast<UPrimitiveComponent>(Root);
	const bool bStartsInOwnBlocker = OwnBody != nullptr && OwnBody->IsRegistered() && OwnBody->IsQueryCollisionEnabled() &&
		OwnBody->GetCollisionResponseToChannel(CriticalDashChannel) == ECR_Block && !OwnBody->GetCollisionShape().IsNearlyZero();
	const ACharacter* AsCharacter = Cast<ACharacter>(Owner);
	for (const FName& GroupName : HitboxGroup.HitboxGroups)
	{
		const FHitboxGroup* Group = HitboxGroupLookup.Find(GroupName);
		if (Group == nullptr)
		{
			continue;
		}
		for (const UShapeComponent* Shape : Group->CachedShapeComponents)
		{
			if (!IsLiveShape(Shape))
			{
				continue;
			}
			// Asked inside the loop, so an attack without a live shape still opens no dash,
			// however the owner's body blocks.
			if (bStartsInOwnBlocker)
			{
				return true;
			}
			FVector Direction;
			if (AsCharacter != nullptr)
			{
				const UCharacterMovementComponent* Movement = AsCharacter->GetCharacterMovement();
				const FVector Velocity = Movement != nullptr ? Movement->Velocity : FVector::ZeroVector;
				// A moving character is probed along its movement, a standing one along its
				// facing.
				Direction = !Velocity.IsZero() ? Velocity.GetSafeNormal() : (Root != nullptr ? Root->GetComponentQuat().GetForwardVector() : FVector::ForwardVector);
			}
			else
			{
				const FVector Velocity = Shape->GetPhysicsLinearVelocity();
				Direction = !Velocity.IsNearlyZero(1e-4f) ? Velocity.GetSafeNormal() : Shape->GetForwardVector();
			}
			// Every probe starts at the owner's root, not at the hitbox: from (0, 0, 0) facing X
			// with a distance of 500 it ends at (500, 0, 0). The shape lends its size but not its
			// rotation.
			const FVector End = Start + Direction * HitboxGroup.CriticalDashDistance;
			FHitResult Hit;
			if (World->SweepSingleByChannel(Hit, Start, End, FQuat::Identity, CriticalDashChannel, EnlargedForProbe(Shape->GetCollisionShape(), Scale)))
			{
				return true;
			}
		}
	}
	return false;
}

/*
 * Keeps a working set of difficulty effects and limits, filtered from a data asset, and applies it
 * to actors, the local player and triggered events. Ticks and actor queries go through
 * UpdateDifficulty, which polls the player, room count and game tags and rebuilds the set when
 * bDirty is raised or the caller forces it. The setters for steps, counters and tags only raise
 * bDirty, so effects are re-evaluated at the next update. Player features must be taken back
 * before the asset or the character is let go, because both are needed to remove them.
 */
#include "Game/Components/DifficultyManagerComponent.h"

#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletPatternType.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/GameStateBase.h"

DEFINE_LOG_CATEGORY_STATIC(LogDifficulty, Log, All);

namespace
{
	// Events in the data asset are matched against these names through their required and ignored
	// tags, so the spelling here has to agree with the asset.
	const FName PlayerKillActorTag(TEXT("PlayerKillActor"));
	const FName PlayerDamageActorTag(TEXT("PlayerDamageActor"));
	const FName CriticalHitTag(TEXT("CriticalHit"));

	// Stricter than IsValid for actors: one whose destruction has begun no longer counts. Null
	// gives false, and an object that is no actor needs only to be valid.
	bool IsLive(const UObject* Object)
	{
		const AActor* Actor = Cast<AActor>(Object);
		return IsValid(Object) && (Actor == nullptr || !Actor->IsActorBeingDestroyed());
	}

	bool SharesAny(const TSet<FName>& A, const TSet<FName>& B)
	{
		for (const FName& Entry : A)
		{
			if (B.Contains(Entry))
			{
				return true;
			}
		}
		return false;
	}

	// A limit bounds a value: below its minimum it takes the minimum, else at most the maximum.
	float Bound(float Value, const FDifficultyEffectLimit& Limit)
	{
		return Value < Limit.MinValue ? Limit.MinValue : FMath::Min(Limit.MaxValue, Value);
	}

	// How many entries of a list carry each tag, so that "another entry carries it" is one
	// look-up instead of a walk over the list for every entry.
	struct FTagCounts
	{
		// Tags is a set, so one entry changes a tag's count by at most 1. OthersHold relies on
		// that when it discounts the entry's own share.
		void Add(const TSet<FName>& Tags, int32 Delta)
		{
			for (const FName& Tag : Tags)
			{
				Counts.FindOrAdd(Tag) += Delta;
			}
		}
		// Whether an entry other than one carrying Own holds Tag.
		bool OthersHold(const FName& Tag, const TSet<FName>& Own) const
		{
			// With a count of 2 and the tag in Own, 1 remains and another entry holds it; with a
			// count of 1 nothing remains. Own must be the same field that was counted, or the
			// subtraction is wrong.
			const int32* Count = Counts.Find(Tag);
			return Count != nullptr && *Count - (Own.Contains(Tag) ? 1 : 0) > 0;
		}
		TMap<FName, int32> Counts;
	};

	// FieldType is deduced apart from EntryType because naming an inherited field through a
	// derived struct yields a pointer to a member of the base.
	template <typename EntryType, typename FieldType>
	FTagCounts CountTags(const TArray<EntryType>& List, FieldType Field)
	{
		FTagCounts Counts;
		for (const EntryType& Entry : List)
		{
			Counts.Add(Entry.*Field, 1);
		}
		return Counts;
	}

	template <typename EntryType, typename FieldType>
	TSet<FName> UnionOf(const TArray<EntryType>& List, FieldType Field)
	{
		TSet<FName> Union;
		for (const EntryType& Entry : List)
		{
			Union.Append(Entry.*Field);
		}
		return Union;
	}

	// The rules walk the current list by index, removing in place: the entry that moves up is
	// visited next, and those already visited are not looked at again. Removal is immediate,
	// so of two entries that block each other the earlier goes. Counted is the field whose tags
	// the other entries are asked about; a removed entry's count goes with it.
	template <typename CurrentType, typename FieldType, typename RemovePredicate>
	void RunTagPass(TArray<CurrentType>& Current, FieldType Counted, RemovePredicate&& ShouldRemove)
	{
		FTagCounts Counts = CountTags(Current, Counted);
		for (int32 Index = 0; Index < Current.Num();)
		{
			if (ShouldRemove(Current[Index], Counts))
			{
				// The count has to drop before RemoveAt, which destroys the entry whose tags are
				// read here. RemoveAt also keeps the order of the rest, on which the order of
				// limits and the choice of the last absolute effect depend.
				Counts.Add(Current[Index].*Counted, -1);
				Current.RemoveAt(Index);
				continue;
			}
			++Index;
		}
	}

	// An entry never satisfies its own requirement.
	template <typename CurrentType, typename PartnerType>
	void RemoveUnmetRequirements(TArray<CurrentType>& Current, const TArray<PartnerType>& Partner)
	{
		// The partner list does not change during the pass, so one union serves every entry. For
		// the entry's own list the live counts are used instead: once the sole carrier of a tag is
		// removed, a later entry that requires this tag goes too.
		const TSet<FName> PartnerTags = UnionOf(Partner, &PartnerType::Tags);
		RunTagPass(Current, &CurrentType::Tags, [&PartnerTags](const FDifficultyElement& Entry, const FTagCounts& Counts) {
			for (const FName& Required : Entry.RequiredTags)
			{
				if (!PartnerTags.Contains(Required) && !Counts.OthersHold(Required, Entry.Tags))
				{
					return true;
				}
			}
			return false;
		});
	}

	// Removes entries that give way to a tag held elsewhere. An entry that ignores one of its own
	// tags stays unless another entry, or the partner list, carries that tag as well.
	template <typename CurrentType, typename PartnerType>
	void RemoveIgnoring(TArray<CurrentType>& Current, const TArray<PartnerType>& Partner)
	{
		const TSet<FName> PartnerTags = UnionOf(Partner, &PartnerType::Tags);
		RunTagPass(Current, &CurrentType::Tags, [&PartnerTags](const FDifficultyElement& Entry, const FTagCounts& Counts) {
			for (const FName& Ignored : Entry.IgnoredTags)
			{
				if (PartnerTags.Contains(Ignored) || Counts.OthersHold(Ignored, Entry.Tags))
				{
					return true;
				}
			}
			return false;
		});
	}

	// The reverse direction of RemoveIgnoring: here the other entries name what they forbid. That
	// is why BlockedTags are counted and passed as Own, and why removing an entry also lifts its
	// blocks from those still to be visited.
	template <typename CurrentType, typename PartnerType>
	void RemoveBlocked(TArray<CurrentType>& Current, const TArray<PartnerType>& Partner)
	{
		const TSet<FName> PartnerBlocked = UnionOf(Partner, &PartnerType::BlockedTags);
		RunTagPass(Current, &CurrentType::BlockedTags, [&PartnerBlocked](const FDifficultyElement& Entry, const FTagCounts& Counts) {
			for (const FName& Tag : Entry.Tags)
			{
				if (PartnerBlocked.Contains(Tag) || Counts.OthersHold(Tag, Entry.BlockedTags))
				{
					return true;
				}
			}
			return false;
		});
	}
}

UDifficultyManagerComponent::UDifficultyManagerComponent() : UDifficultyManagerComponent(FObjectInitializer::Get())
{
}

UDifficultyManagerComponent::UDifficultyManagerComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	// Polled changes, such as the room count, are noticed about once a second unless an actor
	// query updates sooner.
	PrimaryComponentTick.TickInterval = 1.f;
	bAutoActivate = false;
}

UDifficultyManagerComponent* UDifficultyManagerComponent::GetDifficultyManager(const UObject* WorldContextObject)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	const AGameStateBase* GameState = World != nullptr ? World->GetGameState() : nullptr;
	return GameState != nullptr ? GameState->FindComponentByClass<UDifficultyManagerComponent>() : nullptr;
}

// The reset applies only when the call turns an inactive component active. Without bReset the
// step, counters and scripted tags kept from before the deactivation carry on; the raised bDirty
// still forces a fresh evaluation.
void UDifficultyManagerComponent::Activate(bool bReset)
{
	const bool bWasActive = IsActive();
	Super::Activate(bReset);
	if (!bWasActive && IsActive())
	{
		bDirty = true;
		if (bReset)
		{
			ResetDifficultyState();
		}
	}
}

void UDifficultyManagerComponent::Deactivate()
{
	const bool bWasActive = IsActive();
	Super::Deactivate();
	if (bWasActive && !IsActive())
	{
		// The features go first: UnbindPlayer clears PlrCharacter, and without it they could not
		// be removed.
		RemovePlayerFeatures();
		UnbindPlayer();
	}
}

void UDifficultyManagerComponent::BeginPlay()
{
	Super::BeginPlay();
}

void UDifficultyManagerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The rebuild reads DifficultyData without a check, so an update must not run once the asset
	// is gone.
	if (!HasLiveData())
	{
		Deactivate();
		return;
	}
	// Fractions are dropped, so the count runs somewhat slower than real time.
	ActiveTime = static_cast<int32>(static_cast<float>(ActiveTime) + DeltaTime);
	UpdateDifficulty(false);
}

bool UDifficultyManagerComponent::HasLiveData() const
{
	return IsLive(DifficultyData);
}

// A character being destroyed stays set until the next update replaces it.
void UDifficultyManagerComponent::UnbindPlayer()
{
	if (PlrCharacter == nullptr || !IsLive(PlrCharacter))
	{
		return;
	}
	PlrCharacter->OnActorKilled.RemoveDynamic(this, &UDifficultyManagerComponent::HandlePlayerKilledActor);
	PlrCharacter->OnEnemyDamaged.RemoveDynamic(this, &UDifficultyManagerComponent::HandlePlayerDamagedEnemy);
	PlrCharacter = nullptr;
}

void UDifficultyManagerComponent::FollowLocalPlayer()
{
	if (IsLive(PlrCharacter))
	{
		return;
	}
	PlrCharacter = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	if (IsLive(PlrCharacter))
	{
		// The unique form keeps a handler from being bound twice to the same character, which
		// would fire events and count kills double.
		PlrCharacter->OnActorKilled.AddUniqueDynamic(this, &UDifficultyManagerComponent::HandlePlayerKilledActor);
		PlrCharacter->OnEnemyDamaged.AddUniqueDynamic(this, &UDifficultyManagerComponent::HandlePlayerDamagedEnemy);
		bDirty = true;
	}
}

// Needs live DifficultyData, which the callers here check first. The polling runs before the
// bDirty test, so a new player, a changed room count or changed game tags lead to a rebuild in the
// same call.
void UDifficultyManagerComponent::UpdateDifficulty(bool bForce)
{
	FollowLocalPlayer();
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	const UProgressManager* Progress = GameState != nullptr ? GameState->GetProgressManager() : nullptr;
	const int32 Activations = Progress != nullptr ? Progress->CombatRoomActivations : 0;
	if (Activations != RoomActivationCounter)
	{
		RoomActivationCounter = Activations;
		bDirty = true;
	}
	TSet<FName> GameTags;
	UCorvainGameplayStatics::GetGameTags(this, GameTags, true);
	// Sets with the same tags may hold them in a different order, so a comparison that ignores
	// order avoids needless rebuilds.
	if (!GameTags.OrderIndependentCompareEqual(GlobalGameTags))
	{
		GlobalGameTags = MoveTemp(GameTags);
		bDirty = true;
	}
	if (!bForce && !bDirty)
	{
		return;
	}
	// Cleared before the rebuild, so that a change raised while it runs is kept for the next
	// update.
	bDirty = false;
	RebuildActiveEntries();
}

void UDifficultyManagerComponent::RebuildActiveEntries()
{
	ActiveEffects.Reset();
	for (const FDifficultyEffect& Effect : DifficultyData->Effects)
	{
		// Effects must pass both the game tags and their condition, which reads this component;
		// limits below are filtered by game tags alone.
		if (Effect.IsAllowedByGameTags(GlobalGameTags) && Effect.Condition.IsMet(this))
		{
			ActiveEffects.Add(Effect);
		}
	}
	ActiveEffectLimits.Reset();
	for (const FDifficultyEffectLimit& Limit : DifficultyData->EffectLimits)
	{
		if (Limit.IsAllowedByGameTags(GlobalGameTags))
		{
			ActiveEffectLimits.Add(Limit);
		}
	}
	// The order of these six passes shapes the result. Within each rule the limits are tested
	// against the present effects first, then the effects against the limits that survived. Each
	// pass runs once, so a limit that was kept thanks to an effect stays even if that effect is
	// removed later.
	RemoveUnmetRequirements(ActiveEffectLimits, ActiveEffects);
	RemoveUnmetRequirements(ActiveEffects, ActiveEffectLimits);
	RemoveIgnoring(ActiveEffectLimits, ActiveEffects);
	RemoveIgnoring(ActiveEffects, ActiveEffectLimits);
	RemoveBlocked(ActiveEffectLimits, ActiveEffects);
	RemoveBlocked(ActiveEffects, ActiveEffectLimits);
	ActiveGameTags.Reset();
	TSet<FName> PlayerFeatures;
	for (const FDifficultyEffect& Effect : ActiveEffects)
	{
		ActiveGameTags.Append(Effect.GameTags);
		PlayerFeatures.Append(Effect.PlayerFeatureTags);
	}
	UpdatePlayerFeatures(PlayerFeatures);
	// Every limit of the asset adds its game tags, active or not.
	for (const FDifficultyEffectLimit& Limit : DifficultyData->EffectLimits)
	{
		ActiveGameTags.Append(Limit.GameTags);
	}
}

void UDifficultyManagerComponent::UpdatePlayerFeatures(const TSet<FName>& NewFeatures)
{
	// Only the difference is applied: going from tags a and b to b and c removes a, adds c and
	// leaves b untouched. Removals come before additions.
	if (IsLive(PlrCharacter))
	{
		for (const FName& Tag : ActivePlayerFeatureTags)
		{
			if (!NewFeatures.Contains(Tag))
			{
				DifficultyData->RemovePlayerFeature(this, PlrCharacter, Tag);
			}
		}
		for (const FName& Tag : NewFeatures)
		{
			if (!ActivePlayerFeatureTags.Contains(Tag))
			{
				DifficultyData->AddPlayerFeature(this, PlrCharacter, Tag);
			}
		}
	}
	ActivePlayerFeatureTags = NewFeatures;
}

// Not a plain read: it may rebuild the active entries first. OutTags is emptied even when the call
// fails, so no tags of the caller's survive.
bool UDifficultyManagerComponent::GetActorFeatureTags(AActor* Actor, TSet<FName>& OutTags)
{
	OutTags.Reset();
	if (!IsLive(Actor) || !IsActive() || !HasLiveData())
	{
		return false;
	}
	UpdateDifficulty(false);
	for (const FDifficultyEffect& Effect : ActiveEffects)
	{
		if (Effect.IsActorAllowed(Actor))
		{
			OutTags.Append(Effect.FeatureTags);
		}
	}
	return !OutTags.IsEmpty();
}

void UDifficultyManagerComponent::AppendGameTags(TSet<FName>& Tags) const
{
	if (!IsActive())
	{
		return;
	}
	Tags.Append(ScriptedGameTags);
	Tags.Append(ActiveGameTags);
}

// Works from the values the actor holds at the time, so a second call for the same actor scales
// them again.
void UDifficultyManagerComponent::ModifyActorDifficulty(AActor* Actor)
{
	if (!IsLive(Actor) || !IsActive() || !HasLiveData())
	{
		return;
	}
	UpdateDifficulty(false);
	// These pointers reach into ActiveEffects and are good only until the next rebuild, hence the
	// update beforehand.
	TArray<const FDifficultyEffect*> Allowed;
	TArray<EDifficultyEffectType, TInlineAllocator<4>> Types;
	for (const FDifficultyEffect& Effect : ActiveEffects)
	{
		if (Effect.IsActorAllowed(Actor))
		{
			Allowed.Add(&Effect);
			Types.AddUnique(Effect.EffectType);
		}
	}
	if (Allowed.IsEmpty())
	{
		return;
	}
	// Effects of one type are handled together, so their multipliers are summed and the limits
	// applied once to the total. Effects of other types change no number here but still contribute
	// their feature tags.
	for (const EDifficultyEffectType Type : Types)
	{
		TArray<const FDifficultyEffect*> OfType = Allowed.FilterByPredicate([Type](const FDifficultyEffect* Effect) { return Effect->EffectType == Type; });
		if (Type == EDifficultyEffectType::EnemyHealth)
		{
			ModifyHealth(*Actor, OfType);
		}
		else if (Type == EDifficultyEffectType::EnemyDamage)
		{
			ModifyDamage(*Actor, OfType);
		}
	}
	// Collected as a set first, so a tag shared by several effects is added once, and the loop
	// that calls into the asset no longer needs the pointers.
	TSet<FName> Features;
	for (const FDifficultyEffect* Effect : Allowed)
	{
		Features.Append(Effect->FeatureTags);
	}
	for (const FName& Tag : Features)
	{
		UE_LOG(LogDifficulty, Log, TEXT("AddFeature(%s): '%s'"), *Actor->GetName(), *Tag.ToString());
		DifficultyData->AddActorFeature(this, Actor, Tag);
	}
}

// 1 plus each multiplier effect's (base - 1 + step x step value), bounded by the active
// multiplier limits of the type in order, and never below 0.
float UDifficultyManagerComponent::SumMultiplier(const TArray<const FDifficultyEffect*>& Effects, EDifficultyEffectType Type) const
{
	float Multiplier = 1.f;
	for (const FDifficultyEffect* Effect : Effects)
	{
		if (Effect->bMultiplierMode)
		{
			// Effects add up rather than multiply. At step 3, a base of 1.2 with step value 0.1
			// adds 0.2 + 0.3, giving 1.5; a second effect with base 1.5 and no step value makes it
			// 2.0, not 2.25.
			Multiplier += Effect->BaseValue - 1.f + static_cast<float>(Step) * Effect->StepValue;
		}
	}
	for (const FDifficultyEffectLimit& Limit : ActiveEffectLimits)
	{
		if (Limit.EffectType == Type && Limit.bMultiplierMode)
		{
			Multiplier = Bound(Multiplier, Limit);
		}
	}
	return FMath::Max(Multiplier, 0.f);
}

void UDifficultyManagerComponent::ModifyHealth(AActor& Actor, const TArray<const FDifficultyEffect*>& Effects) const
{
	UHealthComponent* Health = Actor.FindComponentByClass<UHealthComponent>();
	if (Health == nullptr)
	{
		return;
	}
	const float InHealth = Health->GetHealth();
	const float InMaxHealth = Health->GetMaxHealth();
	// The last absolute effect decides.
	float Absolute = InMaxHealth;
	for (const FDifficultyEffect* Effect : Effects)
	{
		if (!Effect->bMultiplierMode)
		{
			Absolute = static_cast<float>(Step) * Effect->StepValue + Effect->BaseValue;
		}
	}
	// These limits also bound the actor's own maximum when no absolute effect is present. They act
	// before the multiplier, so the product may exceed them: 100 after the limit with a multiplier
	// of 1.5 gives 150.
	for (const FDifficultyEffectLimit& Limit : ActiveEffectLimits)
	{
		if (Limit.EffectType == EDifficultyEffectType::EnemyHealth && !Limit.bMultiplierMode)
		{
			Absolute = Bound(Absolute, Limit);
		}
	}
	const float Multiplier = SumMultiplier(Effects, EDifficultyEffectType::EnemyHealth);
	if (Absolute * Multiplier == InMaxHealth)
	{
		return;
	}
	Health->ResetMaxHealth(Absolute * Multiplier);
	UE_LOG(LogDifficulty, Log, TEXT("Health(%s): InH=%.2f InMaxH=%.2f ModMaxH=%.2f Mult=%.2f OutH=%.2f OutMaxH=%.2f"), *Actor.GetName(), InHealth, InMaxHealth, Absolute, Multiplier,
		Health->GetHealth(), Health->GetMaxHealth());
}

void UDifficultyManagerComponent::ModifyDamage(AActor& Actor, const TArray<const FDifficultyEffect*>& Effects) const
{
	ACorvainCharacter* Character = Cast<ACorvainCharacter>(&Actor);
	if (Character == nullptr)
	{
		return;
	}
	// Only multiplier effects count for damage; an absolute one adds nothing to the sum.
	const float Multiplier = SumMultiplier(Effects, EDifficultyEffectType::EnemyDamage);
	if (Multiplier == 1.f)
	{
		return;
	}
	const float In = Character->GetDamageDealtMultiplier();
	Character->SetDamageDealtMultiplier(In * Multiplier);
	UE_LOG(LogDifficulty, Log, TEXT("Damage(%s): In=%.2f Mult=%.2f Out=%.2f"), *Actor.GetName(), In, Multiplier, Character->GetDamageDealtMultiplier());
}

void UDifficultyManagerComponent::HandlePlayerDamagedEnemy(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	if (IsActive() && HasLiveData())
	{
		TriggerDifficultyEvents(PlayerDamageActorTag, Enemy, DamageEvent, bCriticalHit);
	}
}

void UDifficultyManagerComponent::HandlePlayerKilledActor(AActor* Actor, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	if (!IsActive() || !HasLiveData())
	{
		return;
	}
	// The events fire before the kill is counted, so their feature tags reflect the state before
	// this kill. The counter and bDirty then let conditions see it at the next update.
	TriggerDifficultyEvents(PlayerKillActorTag, Actor, DamageEvent, bCriticalHit);
	++EnemyKillCounter;
	bDirty = true;
}

// The events whose bullet and pattern are both set and whose tag rules the kill or hit meets
// are fired through the local player's server relay, so that every machine sees them.
void UDifficultyManagerComponent::TriggerDifficultyEvents(FName EventTag, AActor* Actor, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	if (!IsLive(Actor))
	{
		return;
	}
	TSet<FName> Tags;
	// The result is ignored on purpose of the flow: an actor without feature tags can still match
	// events that ask only for the kill, hit or critical tag.
	GetActorFeatureTags(Actor, Tags);
	Tags.Add(EventTag);
	if (bCriticalHit)
	{
		Tags.Add(CriticalHitTag);
	}
	AServerRelay* Relay = nullptr;
	for (const FDifficultyEvent& Event : DifficultyData->Events)
	{
		if (!IsSelected(Event, Tags))
		{
			continue;
		}
		// Looked up at the first selected event and reused for the rest. Without a relay no later
		// event could be sent either, so the loop ends.
		Relay = Relay != nullptr ? Relay : FindPlayerRelay();
		if (Relay == nullptr)
		{
			return;
		}
		SpawnEvent(*Relay, Event, *Actor, DamageEvent);
	}
}

bool UDifficultyManagerComponent::IsSelected(const FDifficultyEvent& Event, const TSet<FName>& Tags)
{
	const UClass* Bullet = Event.Bullet.Get();
	const UClass* Pattern = Event.BulletPattern.Get();
	const bool bBoth = Bullet != nullptr && Bullet->IsChildOf(UBulletType::StaticClass()) && Pattern != nullptr && Pattern->IsChildOf(UBulletPatternType::StaticClass());
	// Empty required tags match everything. A critical kill carries both the kill and the critical
	// tag, so an event that requires the first but ignores the second is not selected.
	return bBoth && Tags.Includes(Event.RequiredTags) && !SharesAny(Event.IgnoredTags, Tags);
}

AServerRelay* UDifficultyManagerComponent::FindPlayerRelay() const
{
	if (!IsLive(PlrCharacter))
	{
		return nullptr;
	}
	ACorvainPlayerController* Controller = PlrCharacter->GetCachedController();
	return IsLive(Controller) && Controller->ServerRelay != nullptr ? Controller->ServerRelay : nullptr;
}

// Relies on FindPlayerRelay having returned a relay, which implies a live PlrCharacter; it is
// dereferenced below without a check.
void UDifficultyManagerComponent::SpawnEvent(AServerRelay& Relay, const FDifficultyEvent& Event, AActor& Actor, const FCorvainDamageEvent& DamageEvent) const
{
	const APawn* Pawn = Cast<APawn>(&Actor);
	AController* InstigatorController = Pawn != nullptr ? Pawn->GetInstigatorController() : nullptr;
	APawn* InstigatorPawn = Pawn != nullptr ? Pawn->GetInstigator() : nullptr;
	// Falls back to the actor itself, so the pointer is never null when its class is read for the
	// relay call.
	AActor* InstigatorActor = InstigatorPawn != nullptr ? static_cast<AActor*>(InstigatorPawn) : &Actor;
	const USceneComponent* ActorRoot = Actor.GetRootComponent();
	const USceneComponent* PlayerRoot = PlrCharacter->GetRootComponent();
	const FVector ActorLocation = ActorRoot != nullptr ? ActorRoot->GetComponentLocation() : FVector::ZeroVector;
	const FVector PlayerLocation = PlayerRoot != nullptr ? PlayerRoot->GetComponentLocation() : FVector::ZeroVector;
	// Aims from the actor towards the player, even when the bullet starts at the impact point.
	const FVector Aim = AServerRelay::NormaliseAimDirection(PlayerLocation - ActorLocation);
	// A zero impact point is taken as none given; the event then starts at the actor's root with
	// the root's rotation.
	const bool bAtImpact = !DamageEvent.ImpactPoint.IsZero();
	const FVector Location = bAtImpact ? DamageEvent.ImpactPoint : ActorLocation;
	const FRotator Rotation = bAtImpact || ActorRoot == nullptr ? FRotator::ZeroRotator : ActorRoot->GetComponentRotation();
	UClass* ControllerClass = IsLive(InstigatorController) ? InstigatorController->GetClass() : nullptr;
	Relay.ServerSpawnBulletOrPattern(&Actor, Actor.GetClass(), InstigatorController, ControllerClass, InstigatorActor, InstigatorActor->GetClass(), Event.Bullet,
		Event.BulletPattern, Location, Rotation, Aim);
}

void UDifficultyManagerComponent::RemovePlayerFeatures()
{
	// Deactivation can happen precisely because the asset is gone. The tags are then just
	// forgotten, since only the asset can remove the features.
	if (!ActivePlayerFeatureTags.IsEmpty() && IsLive(PlrCharacter) && HasLiveData())
	{
		for (const FName& Tag : ActivePlayerFeatureTags)
		{
			DifficultyData->RemovePlayerFeature(this, PlrCharacter, Tag);
		}
	}
	ActivePlayerFeatureTags.Reset();
}

// Leaves ActivePlayerFeatureTags alone, so callers must run RemovePlayerFeatures first while
// features are still applied.
void UDifficultyManagerComponent::ResetDifficultyState()
{
	Step = 0;
	ActiveTime = 0;
	RoomActivationCounter = 0;
	EnemyKillCounter = 0;
	ScriptedCounter = 0;
	ScriptedGameTags.Reset();
	ActiveEffects.Reset();
	ActiveEffectLimits.Reset();
	ActiveGameTags.Reset();
	GlobalGameTags.Reset();
	bDirty = true;
}

void UDifficultyManagerComponent::ResetDifficulty()
{
	if (IsActive())
	{
		RemovePlayerFeatures();
		ResetDifficultyState();
	}
}

void UDifficultyManagerComponent::SetDifficultyData(UDataAsset_Difficulty* NewDifficulty)
{
	if (NewDifficulty == DifficultyData)
	{
		return;
	}
	// Must precede the assignment: the old asset added these features and has to be the one that
	// removes them.
	RemovePlayerFeatures();
	DifficultyData = NewDifficulty;
	ResetDifficultyState();
	if (!IsLive(NewDifficulty))
	{
		Deactivate();
	}
}

void UDifficultyManagerComponent::ModifyStep(int32 Modification)
{
	if (IsActive() && Modification != 0)
	{
		// Never falls below zero: step 2 with a change of -5 gives 0, and a later +1 gives 1.
		// Changes made while inactive are dropped, not stored.
		Step = FMath::Max(0, Step + Modification);
		bDirty = true;
	}
}

void UDifficultyManagerComponent::ModifyScriptedCounter(int32 Modification)
{
	if (IsActive() && Modification != 0)
	{
		ScriptedCounter = FMath::Max(0, ScriptedCounter + Modification);
		bDirty = true;
	}
}

void UDifficultyManagerComponent::AddGameTag(FName Tag)
{
	if (IsActive() && !Tag.IsNone())
	{
		// AppendGameTags reports the tag from now on, while the active entries wait for the next
		// update.
		ScriptedGameTags.Add(Tag);
		bDirty = true;
	}
}

void UDifficultyManagerComponent::RemoveGameTag(FName Tag)
{
	if (IsActive() && !Tag.IsNone())
	{
		ScriptedGameTags.Remove(Tag);
		bDirty = true;
	}
}

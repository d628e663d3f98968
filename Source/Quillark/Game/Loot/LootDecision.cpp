// The loot manager's decision of what drops.
#include "CorvainGameplayStatics.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/RandomSource.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Game/Loot/LootManager.h"
#include "Game/Loot/LootTable.h"
#include "Game/Player/PlayerCharacter.h"
#include "Engine/World.h"
#include "EngineUtils.h"

#include <optional>

namespace
{
	const FName PoolableTag(TEXT("Poolable"));
	const FName NoSubWeaponIncreaseWeightTag(TEXT("NoSubWeaponIncreaseWeight"));
	// A used entry is made very unlikely, not impossible: a weight of 5 becomes 0.0005, so a group
	// whose entries are all used can still be drawn from.
	constexpr float UsedEntryFactor = 0.0001f;

	// A carried modifier's weighting of one class in the decision's group.
	struct FLootWeightModifier
	{
		const UClass* Class = nullptr;
		float Additive = 0.f;
		float Multiplicative = 1.f;
	};

	// What the examined players add to a decision: the context tags, the unlocked and pending
	// classes, and the carried modifiers' weightings.
	struct FLootContext
	{
		TSet<FName> Tags;
		TSet<UClass*> Unlocked;
		TSet<UClass*> PendingUnlocks;
		TArray<FLootWeightModifier, TInlineAllocator<8>> WeightModifiers;
		// The modifiers of the player being examined.
		TArray<UMetaModifierBaseComponent*> Held;

		void Reset()
		{
			Tags.Reset();
			Unlocked.Reset();
			PendingUnlocks.Reset();
			WeightModifiers.Reset();
		}
	};

	// A decision's buffers, kept from one decision to the next so that, once they have grown to
	// the largest group, deciding allocates nothing. Decisions run on the game thread one at a
	// time; one that began inside another (nothing does so today) takes buffers of its own.
	struct FLootScratch
	{
		FLootContext Context;
		TArray<const FLootGroupCandidate*> Kept;
		TArray<float> Weights;
		bool bInUse = false;
	};

	// Lends the thread's shared buffers for the length of a scope and marks them busy; a decision
	// nested in it finds the mark and builds its own. Copying is barred because Scratch may point
	// at the object's Own member.
	class FScopedLootScratch
	{
	public:
		FScopedLootScratch()
		{
			static thread_local FLootScratch Shared;
			Scratch = Shared.bInUse ? &Own.emplace() : &Shared;
			Scratch->bInUse = true;
			Scratch->Context.Reset();
			Scratch->Kept.Reset();
			Scratch->Weights.Reset();
		}
		~FScopedLootScratch() { Scratch->bInUse = false; }
		FScopedLootScratch(const FScopedLootScratch&) = delete;
		FScopedLootScratch& operator=(const FScopedLootScratch&) = delete;

		FLootScratch& Get() { return *Scratch; }

	private:
		FLootScratch* Scratch = nullptr;
		std::optional<FLootScratch> Own;
	};

	void AddWeightModifiers(const APlayerCharacter& Player, ECollectibleDropGroup Group, FLootContext& Context)
	{
		const UMetaModifierOwnerComponent* Owner = Player.GetMetaModifierOwner();
		if (Owner == nullptr)
		{
			return;
		}
		Owner->GetMetaModifiers(Context.Held);
		for (const UMetaModifierBaseComponent* Held : Context.Held)
		{
			const UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Held);
			const UClass* Class = Modifier != nullptr ? Modifier->LootSpawnWeightActorClass.Get() : nullptr;
			if (Modifier != nullptr && Modifier->LootSpawnWeightGroup == Group && Class != nullptr && Class->IsChildOf(AActor::StaticClass()))
			{
				Context.WeightModifiers.Add({Class, Modifier->LootSpawnWeightAdditive, Modifier->LootSpawnWeightMultiplicative});
			}
		}
	}

	void ResolveInto(const TArray<FName>& Names, const UCollectibleManager& Collectibles, TSet<UClass*>& Out)
	{
		for (const FName Name : Names)
		{
			if (UClass* Class = Collectibles.FindCollectibleClass(Name))
			{
				Out.Add(Class);
			}
		}
	}

	// The first weighting of exactly that class applied to the weight.
	float ApplyWeightModifiers(float Weight, const UClass* Class, const FLootContext& Context)
	{
		// Weightings of one class do not add up; the first gathered wins, and one for a parent
		// class does not match. Weight 2 with additive 3 and multiplicative 2 gives (2 + 3) * 2 =
		// 10.
		const FLootWeightModifier* Found = Context.WeightModifiers.FindByPredicate([Class](const FLootWeightModifier& Modifier) { return Modifier.Class == Class; });
		return Found != nullptr ? (Weight + Found->Additive) * Found->Multiplicative : Weight;
	}

	// Whether this machine decides for the policy's players.
	bool ExaminesPlayers(const UWorld& World, ECollectibleSpawnPolicy Policy)
	{
		// A standalone game is no client, so there Specific_Server examines the players and
		// Specific_Client does not; other policies examine them on every machine.
		const bool bClient = World.GetNetMode() == NM_Client;
		return !(Policy == ECollectibleSpawnPolicy::Specific_Server && bClient) && !(Policy == ECollectibleSpawnPolicy::Specific_Client && !bClient);
	}

	// Fills the emptied Context.
	void GatherContext(UWorld& World, const FDetermineLootProperties& Properties, UCollectibleManager* Collectibles, FLootContext& Context)
	{
		UCorvainGameplayStatics::GetGameTags(&World, Context.Tags, true);
		// Healing allowed and low health must hold for every player, so they start true; full and
		// maximum health need one player, so they start false. When no player is examined, the
		// HealingAllowed and LowHealth tags are therefore still added.
		bool bHealingAllowed = true;
		bool bFullHealth = false;
		bool bMaxHealth = false;
		bool bLowHealth = true;
		if (ExaminesPlayers(World, Properties.SpawnPolicy))
		{
			for (TActorIterator<APlayerCharacter> It(&World); It; ++It)
			{
				APlayerCharacter* Player = *It;
				if (!IsValid(Player))
				{
					continue;
				}
				bHealingAllowed = bHealingAllowed && Player->IsHealingAllowed(nullptr);
				const UHealthComponent* Health = Player->GetHealthComponent();
				bFullHealth = bFullHealth || Health->IsFullHealth();
				bMaxHealth = bMaxHealth || (Health->MaximumMaxHealth > 0.f && FMath::Abs(Health->MaximumMaxHealth - Health->GetMaxHealth()) <= 1e-8f);
				bLowHealth = bLowHealth && Health->IsLowHealth();
				AddWeightModifiers(*Player, Properties.LootGroup, Context);
				const UInventory* Inventory = Player->Inventory;
				if (Collectibles == nullptr)
				{
					continue;
				}
				// Adds to the set without clearing it, so an item unlocked by one player counts as
				// unlocked for the whole decision.
				ResolveInto(Inventory->SaveData.UnlockedItems, *Collectibles, Context.Unlocked);
				if (Properties.LootGroup == ECollectibleDropGroup::LockedItems)
				{
					// The last player's pending list stands.
					Context.PendingUnlocks.Reset();
					ResolveInto(Inventory->PendingUnlockItems, *Collectibles, Context.PendingUnlocks);
				}
			}
		}
		const TPair<const TCHAR*, bool> Flags[] = {
			{TEXT("FullHealth"), bFullHealth}, {TEXT("HealingAllowed"), bHealingAllowed}, {TEXT("LowHealth"), bLowHealth}, {TEXT("MaxHealth"), bMaxHealth}};
		for (const TPair<const TCHAR*, bool>& Flag : Flags)
		{
			if (Flag.Value)
			{
				Context.Tags.Add(FName(Flag.Key));
			}
		}
	}

	// Without bExcludeChildClasses only an exact class is left out; with it, the candidate's class
	// is tested against each excluded base, and null entries in the set are passed over.
	bool IsExcluded(const UClass* Class, const FDetermineLootProperties& Properties)
	{
		if (!Properties.bExcludeChildClasses)
		{
			return Properties.ExcludeClasses.Contains(const_cast<UClass*>(Class));
		}
		for (const TSubclassOf<AActor>& Excluded : Properties.ExcludeClasses)
		{
			if (Excluded.Get() != nullptr && Class->IsChildOf(Excluded.Get()))
			{
				return true;
			}
		}
		return false;
	}

	// An empty Wanted passes here and finds nothing in HoldsAny, so groups and requests without
	// tags are not held back by either test.
	bool HoldsAll(const TSet<FName>& Held, const TSet<FName>& Wanted)
	{
		for (const FName Tag : Wanted)
		{
			if (!Held.Contains(Tag))
			{
				return false;
			}
		}
		return true;
	}

	bool HoldsAny(const TSet<FName>& Held, const TSet<FName>& Wanted)
	{
		for (const FName Tag : Wanted)
		{
			if (Held.Contains(Tag))
			{
				return true;
			}
		}
		return false;
	}

	// In LockedItems the rule is turned round: only what is neither unlocked nor pending passes,
	// so bTreatAllAsUnlocked empties that group. Elsewhere a class listed among the locked items
	// must be unlocked first.
	bool PassesUnlockRules(UClass* Class, ECollectibleDropGroup Group, const FDetermineLootProperties& Properties, const FLootContext& Context,
		const FLootGroupCandidates* Locked)
	{
		const bool bUnlocked = Properties.bTreatAllAsUnlocked || Context.Unlocked.Contains(Class);
		if (Group == ECollectibleDropGroup::LockedItems)
		{
			return !bUnlocked && !Context.PendingUnlocks.Contains(Class);
		}
		if (Locked != nullptr && !bUnlocked
			&& Locked->Candidates.ContainsByPredicate([Class](const FLootGroupCandidate& Candidate) { return Candidate.Entry->ActorClass.Get() == Class; }))
		{
			return false;
		}
		// The flag is read from the class default object, so no actor is spawned. Once unlocked, a
		// bSingleUnlockInstance collectible no longer drops from the other groups either.
		const ACollectibleBase* Defaults = Class->IsChildOf(ACollectibleBase::StaticClass()) ? Class->GetDefaultObject<ACollectibleBase>() : nullptr;
		return !(Defaults != nullptr && Defaults->bSingleUnlockInstance && bUnlocked);
	}

	// Draws evenly from MinCount to MaxCount, both included: for 2 to 4 the spread is 2, and a
	// random 0.5 gives offset 1, so 3. A maximum below the minimum gives the minimum.
	int32 DrawCount(const FLootTableGroup& Group)
	{
		const int64 Spread = static_cast<int64>(Group.MaxCount) - Group.MinCount;
		if (Spread + 1 <= 0)
		{
			return Group.MinCount;
		}
		// FRand may return 1, which would give an offset one past the spread; Min holds it back.
		const int64 Offset = FMath::Min<int64>(Spread, static_cast<int64>(FMath::FRand() * static_cast<double>(Spread + 1)));
		return static_cast<int32>(Group.MinCount + Offset);
	}
}

bool ULootManager::DetermineLootInternal(const FDetermineLootProperties& Properties, FLootResult& OutLootResult)
{
	// Cleared before the early returns, so a failed call leaves no class and a count of 0; the
	// other result fields keep what the caller had.
	OutLootResult.ActorClass = nullptr;
	OutLootResult.Count = 0;
	UWorld* World = GetWorld();
	const TSharedPtr<FLootGroupCandidates>* Found = GroupCandidates.Find(Properties.LootGroup);
	if (World == nullptr || Found == nullptr)
	{
		return false;
	}
	FLootGroupCandidates& List = **Found;
	FScopedLootScratch Scope;
	FLootScratch& Scratch = Scope.Get();
	GatherContext(*World, Properties, UCollectibleManager::Get(World), Scratch.Context);
	const FLootContext& Context = Scratch.Context;
	const FLootGroupCandidates* Locked = Properties.LootGroup != ECollectibleDropGroup::LockedItems ? FindCandidates(ECollectibleDropGroup::LockedItems) : nullptr;

	TArray<const FLootGroupCandidate*>& Kept = Scratch.Kept;
	TArray<float>& Weights = Scratch.Weights;
	float Total = 0.f;
	for (const FLootGroupCandidate& Candidate : List.Candidates)
	{
		UClass* Class = Candidate.Entry->ActorClass.Get();
		const FLootTableGroup& Group = *Candidate.Group;
		if (Class == nullptr || !Class->IsChildOf(AActor::StaticClass()) || IsExcluded(Class, Properties))
		{
			continue;
		}
		// The tags are matched two ways: the request's against the group's own, then the group's
		// required and ignored tags against the context.
		if ((!Properties.RequiredTags.IsEmpty() && !HoldsAll(Group.Tags, Properties.RequiredTags)) || HoldsAny(Group.Tags, Properties.BlockedTags)
			|| !HoldsAll(Context.Tags, Group.RequiredTags) || HoldsAny(Context.Tags, Group.IgnoredTags))
		{
			continue;
		}
		if (!PassesUnlockRules(Class, Properties.LootGroup, Properties, Context, Locked))
		{
			continue;
		}
		float Weight = ApplyWeightModifiers(Group.Weight, Class, Context);
		// Added after the weightings, so they do not scale it, and before the used factor, which
		// does: a weight of 2 becomes 12, or 0.0012 when used.
		Weight += Group.Tags.Contains(NoSubWeaponIncreaseWeightTag) ? 10.f : 0.f;
		Weight *= List.UsedEntries.Contains(Candidate.Entry->Name) ? UsedEntryFactor : 1.f;
		// Leaves out zero and negative weights, which would upset the running total; NaN fails the
		// test as well.
		if (Weight > 0.f)
		{
			Kept.Add(&Candidate);
			Weights.Add(Weight);
			Total += Weight;
		}
	}
	if (Kept.IsEmpty())
	{
		return false;
	}
	FDefaultRandomSource Source;
	// The index is found in Weights but used on Kept, which works because the loop appends to both
	// together.
	const FLootGroupCandidate& Chosen = *Kept[LootTable::PickWeighted(Weights, Source.GetRandomInRange(0.f, Total))];
	if (Properties.bModifyUsedEntries)
	{
		// Picks are recorded until the list is as long as the candidates; the next pick then
		// empties it and is not recorded itself. With three candidates and three names held, the
		// next decision clears all three.
		if (List.UsedEntries.Num() < List.Candidates.Num())
		{
			List.UsedEntries.Add(Chosen.Entry->Name);
		}
		else
		{
			List.UsedEntries.Reset();
		}
	}
	const FLootTableGroup& Group = *Chosen.Group;
	OutLootResult.ActorClass = Chosen.Entry->ActorClass;
	OutLootResult.ActorClassName = Chosen.Entry->Name;
	// Passed on to the caller and not rolled here, so a low probability does not make this
	// decision fail.
	OutLootResult.Probability = Group.Probability;
	OutLootResult.Price = Group.ShopPrice;
	OutLootResult.bPoolable = Group.Tags.Contains(PoolableTag);
	OutLootResult.Count = DrawCount(Group);
	return true;
}

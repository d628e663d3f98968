/*
 * Limits how many enemies may attack one target at a time, by attack ticket type. Tick refreshes
 * the maximum of each set, lets the base class tick, then releases tickets that have run out.
 * Updating and expiring each run as a pass, during which the settings of a type and the knocked
 * down state of a target are looked up once and remembered. A knocked down target blocks new
 * tickets and frees those held by types that have settings.
 */
#include "Game/Enemies/EnemyAttackTicketManager.h"

#include "AbilitySystemComponent.h"
#include "AbilitySystemInterface.h"
#include "DrawDebugHelpers.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyMaxTicketFunction.h"
#include "GameplayTagsManager.h"
#include "Templates/UnrealTemplate.h"

namespace EnemyTicketRules
{
	// Enemy must not be null; the caller checks it first. An enemy without a valid health
	// component counts as dead.
	bool IsHolderAlive(const AEnemyBase* Enemy)
	{
		const UHealthComponent* Health = Enemy->GetHealthComponent();
		return IsValid(Health) && Health->IsAlive();
	}

	// Looked up until the tag table knows it: a lookup before the table is built must not stick.
	const FGameplayTag& KnockedDownTag()
	{
		static FGameplayTag Tag;
		if (!Tag.IsValid())
		{
			// With false an unknown tag is no error but comes back invalid, so the next call tries
			// again.
			Tag = FGameplayTag::RequestGameplayTag(FName(TEXT("Status.Immobilized.KnockedDown")), false);
		}
		return Tag;
	}
}

bool FEnemyAttackTicketManager::IsTargetKnockedDown(const ACorvainCharacter* Target)
{
	if (!IsLive(Target))
	{
		return false;
	}
	// Asked for every request of an update: a player names its component; only another kind of
	// target has its components searched.
	const IAbilitySystemInterface* Owner = Cast<IAbilitySystemInterface>(Target);
	const UAbilitySystemComponent* Abilities = Owner ? Owner->GetAbilitySystemComponent() : Target->FindComponentByClass<UAbilitySystemComponent>();
	// While the tag is still unknown, the target counts as not knocked down.
	return IsValid(Abilities) && EnemyTicketRules::KnockedDownTag().IsValid() && Abilities->HasMatchingGameplayTag(EnemyTicketRules::KnockedDownTag());
}

// Within a pass the first answer for a target stands for all later questions, so every request is
// judged by the same state. Outside a pass nothing is remembered, as no BeginPass would clear it.
bool FEnemyAttackTicketManager::IsTargetKnockedDownInPass(const ACorvainCharacter* Target)
{
	if (!bInPass)
	{
		return IsTargetKnockedDown(Target);
	}
	for (const TPair<const ACorvainCharacter*, bool>& Known : KnockedDownInPass)
	{
		if (Known.Key == Target)
		{
			return Known.Value;
		}
	}
	const bool bKnockedDown = IsTargetKnockedDown(Target);
	KnockedDownInPass.Emplace(Target, bKnockedDown);
	return bKnockedDown;
}

// Run at the start of each pass, so nothing found in an earlier one is used. Clearing the mask is
// enough to forget the settings: FindTypeSettings reads a pointer only when its bit is set.
void FEnemyAttackTicketManager::BeginPass()
{
	KnockedDownInPass.Reset();
	TypeSettingsKnownInPass = 0;
}

const FEnemyAttackTicketGroupSettings* FEnemyAttackTicketManager::FindTypeSettings(uint8 Category)
{
	// A category beyond the cache's size goes straight to the map, as it has no slot in the array.
	if (!bInPass || Category >= MaxTypesInPass)
	{
		return PerTypeSettings.Find(static_cast<EAttackTicketType>(Category));
	}
	// The bit, not the pointer, says that a type was looked up, so a type without settings is
	// remembered as null too. The pointers lead into PerTypeSettings, which must not change during
	// a pass.
	const uint32 Bit = 1u << Category;
	if ((TypeSettingsKnownInPass & Bit) == 0)
	{
		TypeSettingsInPass[Category] = PerTypeSettings.Find(static_cast<EAttackTicketType>(Category));
		TypeSettingsKnownInPass |= Bit;
	}
	return TypeSettingsInPass[Category];
}

void FEnemyAttackTicketManager::UpdateTickets()
{
	BeginPass();
	// The guard puts the old value back when the function is left, which ends the pass.
	TGuardValue<bool> InPass(bInPass, true);
	FEnemyTargetedTicketManager::UpdateTickets();
}

void FEnemyAttackTicketManager::ConsiderTicketRequest(AEnemyBase* Enemy, ACorvainCharacter* Target, uint8 Category)
{
	// ScoreEnemy is given no target, so the pair under consideration is left here for it. The
	// guards restore the previous pair on return, so a request inside another one does not spoil
	// the outer pair.
	TGuardValue<const AEnemyBase*> Enemy_(ConsideredEnemy, Enemy);
	TGuardValue<ACorvainCharacter*> Target_(ConsideredTarget, Target);
	FEnemyTargetedTicketManager::ConsiderTicketRequest(Enemy, Target, Category);
}

void FEnemyAttackTicketManager::Tick(float DeltaTime)
{
	// The enemy manager binds its ticket managers at its begin play, before any of them ticks.
	if (!ensureMsgf(EnemyManager, TEXT("A ticket manager ticked before its enemy manager bound it")))
	{
		return;
	}
	// The order matters: the maxima are fresh before the base class ticks, and expiry follows on
	// every tick, so it also sees tickets changed by the base tick.
	RefreshMaxTicketCounts();
	FEnemyTicketManagerBase::Tick(DeltaTime);
	ExpireTickets();
	if (EnemyConsoleVariables::CVarShowAttackTickets.GetValueOnGameThread())
	{
		DrawTickets();
	}
}

// Called after ExpireTickets, so tickets just released are no longer drawn. Sets whose player is
// gone are left out.
void FEnemyAttackTicketManager::DrawTickets()
{
	const UWorld* World = IsLive(EnemyManager) ? EnemyManager->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	const UEnum* Types = StaticEnum<EAttackTicketType>();
	ForEachSet([World, Types](ACorvainCharacter* Player, uint8 Category, FEnemyTargetTicketSet& Set) {
		if (!IsLive(Player))
		{
			return;
		}
		const FString Type = Types->GetNameStringByValue(Category);
		const FVector Above(0.f, 0.f, 120.f);
		// A holder: a line to its target and its ticket above it; a candidate inside the window: its ticket only.
		for (const FEnemyTicket& Ticket : Set.ActiveTickets)
		{
			if (const AEnemyBase* Holder = Ticket.Enemy.Get(); IsLive(Holder))
			{
				DrawDebugLine(World, Holder->GetActorLocation(), Player->GetActorLocation(), FColor::Red);
				DrawDebugSphere(World, Holder->GetActorLocation() + Above, 20.f, 8, FColor::Red);
				DrawDebugString(World, Holder->GetActorLocation() + Above, Type + (Ticket.State == EEnemyTicketState::Active ? TEXT(" Active") : TEXT(" Cooldown")),
					nullptr, FColor::Red);
			}
		}
		const int32 Window = FMath::Max(Set.GetGrantableWindow(), 0);
		for (int32 Index = 0; Index < Window; ++Index)
		{
			if (const AEnemyBase* Candidate = Set.PendingTickets[Index].Enemy.Get(); IsLive(Candidate))
			{
				DrawDebugString(World, Candidate->GetActorLocation() + Above, Type + TEXT(" Pending"), nullptr, FColor::Yellow);
			}
		}
	});
}

void FEnemyAttackTicketManager::RefreshMaxTicketCounts()
{
	// Sets are listed first and asked afterwards, so no content runs while the sets are being
	// walked. The list is a member so that its memory is reused each tick.
	TArray<TPair<ACorvainCharacter*, uint8>>& Sets = SetsToRefresh;
	Sets.Reset();
	ForEachSet([&Sets](ACorvainCharacter* Player, uint8 Category, FEnemyTargetTicketSet&) {
		if (IsLive(Player))
		{
			Sets.Emplace(Player, Category);
		}
	});
	// The maximum may run content: look each set up again after its answer.
	for (const TPair<ACorvainCharacter*, uint8>& Entry : Sets)
	{
		const int32 Max = GetMaxTicketCount(Entry.Value, Entry.Key);
		if (FEnemyTargetTicketSet* Set = FindTicketSet(Entry.Value, Entry.Key))
		{
			Set->MaxTickets = Max;
			Set->MaxTicketsFrame = GFrameNumber;
		}
	}
}

void FEnemyAttackTicketManager::ExpireTickets()
{
	BeginPass();
	TGuardValue<bool> InPass(bInPass, true);
	const float Now = GetNow();
	ForEachSet([this, Now](ACorvainCharacter* Player, uint8 Category, FEnemyTargetTicketSet& Set) {
		const FEnemyAttackTicketGroupSettings* Settings = FindTypeSettings(Category);
		const bool bKnockedDown = IsTargetKnockedDownInPass(Player);
		// Holders and candidates count together: one holder alone waits the single enemy delay,
		// while one holder and one candidate make 2 and wait the group delay.
		const float Delay = Set.PendingTickets.Num() + Set.ActiveTickets.Num() <= 1 ? (Settings ? Settings->SingleEnemyRedistributionDelay : 0.f)
																					: (Settings ? Settings->GroupRedistributionDelay : 0.f);
		// Collected first, because RemoveTicket changes the list this loop walks.
		TArray<AEnemyBase*, TInlineAllocator<8>> Released;
		bool bHasGone = false;
		for (const FEnemyTicket& Ticket : Set.ActiveTickets)
		{
			AEnemyBase* Holder = Ticket.Enemy.Get();
			if (!IsLive(Holder))
			{
				// A gone holder may no longer have a pointer to release it by, so these are
				// cleared together below.
				bHasGone = true;
			}
			// A dead holder ends its ticket in every set; the rest of the rules are the type's.
			else if (!EnemyTicketRules::IsHolderAlive(Holder))
			{
				Released.Add(Holder);
			}
			else if (Settings
				&& (bKnockedDown
					|| ((Ticket.State == EEnemyTicketState::Cooldown || !Settings->bBlockSimultaneousAttacks) && Now - Ticket.Time > Delay)))
			{
				// With a delay of 2, a cooldown ticket stamped at 10 goes once the time is past
				// 12. An active ticket runs out this way only if the type allows simultaneous
				// attacks; otherwise it stays until it cools down, its holder dies or the target
				// is knocked down.
				Released.Add(Holder);
			}
		}
		for (AEnemyBase* Holder : Released)
		{
			RemoveTicket(Set, Holder);
		}
		if (bHasGone)
		{
			RemoveGoneHolders(Set);
		}
	});
}

void FEnemyAttackTicketManager::ScoreEnemy(AEnemyBase* Enemy, uint8 Category, float& OutScore, bool& OutBlockTicket)
{
	FEnemyTicketManagerBase::ScoreEnemy(Enemy, Category, OutScore, OutBlockTicket);
	// The shared scoring has the first word; once it blocks, the target and the type's functions
	// are not looked at.
	if (OutBlockTicket)
	{
		return;
	}
	// For the enemy being considered, the target of the request counts, which need not be the one
	// GetEnemyTarget would give. An enemy scored outside a request has only the latter.
	if (IsTargetKnockedDownInPass(Enemy == ConsideredEnemy ? ConsideredTarget : GetEnemyTarget(Enemy)))
	{
		OutBlockTicket = true;
		return;
	}
	// Most types score by the shared functions only: an empty list adds nothing and blocks nothing.
	const FEnemyAttackTicketGroupSettings* Settings = FindTypeSettings(Category);
	if (Settings && !Settings->ScoringFunctions.IsEmpty())
	{
		// AddScores adds to the shared score already in OutScore; a false result blocks the
		// ticket.
		OutBlockTicket = !UEnemyTicketScoringFunction::AddScores(Settings->ScoringFunctions, Enemy, Category, OutScore);
	}
}

// Finds a base number, then scales it by the aggression modifier. The base is 1 for a type without
// settings, the type's fixed MaxTickets when it has no function or the target is not live, and
// otherwise comes from the function.
int32 FEnemyAttackTicketManager::GetMaxTicketCount(uint8 Category, ACorvainCharacter* Target)
{
	const FEnemyAttackTicketGroupSettings* Settings = FindTypeSettings(Category);
	int32 Base = 1;
	if (Settings && (!Settings->MaxTicketFunction || !IsLive(Target)))
	{
		Base = Settings->MaxTickets;
	}
	else if (Settings)
	{
		UEnemyMaxTicketFunction* Function = Settings->MaxTicketFunction;
		FEnemyTargetTicketSet& Set = FindOrAddTicketSet(Category, Target);
		if (Set.MaxTicketsFrame == GFrameNumber)
		{
			Base = Set.MaxTickets;
		}
		else
		{
			Base = Function->GetMaxTickets(Category, Target);
			// Looked up again because the function may have changed the sets, after which the
			// reference taken above could be stale.
			if (FEnemyTargetTicketSet* Again = FindTicketSet(Category, Target))
			{
				Again->MaxTickets = Base;
				Again->MaxTicketsFrame = GFrameNumber;
			}
		}
	}
	// The enemy manager owns this manager: set, it is there (and asked once a request an update).
	const float Modifier = EnemyManager ? EnemyManager->GetAggressionModifier() : 1.f;
	// No limit stays no limit: scaled and truncated, -1 would become a maximum of 0.
	if (Base < 0)
	{
		return Base;
	}
	const int32 Result = static_cast<int32>(Base * Modifier);
	// The cast drops the fraction, so 5 at a modifier of 0.5 gives 2. A base of 1 at 0.5 would
	// give 0 and is raised to 1, so a low modifier never shuts a type off; only a base of 0 does.
	return Result <= 0 && Base > 0 ? 1 : Result;
}

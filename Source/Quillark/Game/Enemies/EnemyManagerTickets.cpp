// The enemy manager's attack, aggression and vanguard tickets.
#include "Game/Enemies/EnemyManager.h"

#include "CorvainHelperLibrary.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Math/NumericLimits.h"

namespace EnemyManagerTickets
{
	// Reads the game-thread value, so the attack ticket calls that check it belong on the game
	// thread.
	bool AreAttackTicketsBlocked()
	{
		return EnemyConsoleVariables::CVarBlockAttackTickets.GetValueOnGameThread();
	}

	// The enemy, its controller and its target are all there.
	ACorvainCharacter* GetTicketTarget(const AEnemyBase* Enemy)
	{
		return FEnemyTargetedTicketManager::GetEnemyTarget(Enemy);
	}

	// Unlike GetTicketTarget, this does not ask for a controller. It returns null when the enemy
	// is invalid or its target is not a valid character.
	ACorvainCharacter* GetCurrentCharacterTarget(const AEnemyBase* Enemy)
	{
		ACorvainCharacter* Target = IsValid(Enemy) ? Cast<ACorvainCharacter>(Enemy->GetCurrentTarget()) : nullptr;
		return IsValid(Target) ? Target : nullptr;
	}
}

// True only if the enemy already held a pending or active ticket before this call. A first request
// is filed and still returns false, so the caller has to ask again.
bool AEnemyManager::RequestAttackTicket(AEnemyBase* Enemy, EAttackTicketType AttackType)
{
	if (EnemyManagerTickets::AreAttackTicketsBlocked() || !EnemyManagerTickets::GetTicketTarget(Enemy))
	{
		return false;
	}
	const uint8 Category = static_cast<uint8>(AttackType);
	if (AttackTicketManager.QueryTicket(Enemy, Category) != EEnemyTicketQueryResult::None)
	{
		return true;
	}
	AttackTicketManager.RequestTicket(Enemy, Category);
	return false;
}

// Turns the enemy's ticket for its current target active; false when tickets are blocked or there
// is no target.
bool AEnemyManager::MarkAttackTicketAsActive(AEnemyBase* Enemy, EAttackTicketType AttackType)
{
	ACorvainCharacter* Target = EnemyManagerTickets::GetTicketTarget(Enemy);
	if (EnemyManagerTickets::AreAttackTicketsBlocked() || !Target)
	{
		return false;
	}
	return AttackTicketManager.ActivateTicket(Enemy, static_cast<uint8>(AttackType), Target);
}

bool AEnemyManager::HasAttackTicket(AEnemyBase* Enemy, EAttackTicketType AttackType, bool bRequireTicketActive)
{
	if (EnemyManagerTickets::AreAttackTicketsBlocked())
	{
		return false;
	}
	switch (AttackTicketManager.QueryTicket(Enemy, static_cast<uint8>(AttackType)))
	{
	case EEnemyTicketQueryResult::Active: return true;
	// A pending ticket is enough unless the caller insists on an active one.
	case EEnemyTicketQueryResult::Pending: return !bRequireTicketActive;
	default: return false;
	}
}

bool AEnemyManager::IsAttackTicketAvailable(EAttackTicketType AttackType, ACorvainCharacter* Target) const
{
	// The query reads only; the manager's lookups are not marked const.
	return const_cast<FEnemyAttackTicketManager&>(AttackTicketManager).IsTicketAvailable(static_cast<uint8>(AttackType), Target);
}

// Not gated by the blocking console variable, so tickets can be given back while new ones are
// refused.
void AEnemyManager::ReleaseAttackTicket(AEnemyBase* Enemy, EAttackTicketType AttackType)
{
	AttackTicketManager.ReleaseTicket(Enemy, static_cast<uint8>(AttackType));
}

void AEnemyManager::ReleaseAllAttackTicketsForEnemy(AEnemyBase* Enemy)
{
	AttackTicketManager.ReleaseAllTicketsForEnemy(Enemy);
}

// Tries to activate first and files a request only if that fails. The fresh request is not
// activated in the same call, so success can come on a later one at the earliest.
bool AEnemyManager::RequestAndUseVanguardTicket(AEnemyBase* Enemy, EVanguardTicketType VanguardType)
{
	ACorvainCharacter* Target = EnemyManagerTickets::GetTicketTarget(Enemy);
	if (!Target)
	{
		return false;
	}
	const uint8 Category = static_cast<uint8>(VanguardType);
	if (VanguardTicketManager.ActivateTicket(Enemy, Category, Target))
	{
		return true;
	}
	VanguardTicketManager.RequestTicket(Enemy, Category);
	return false;
}

// Only an active ticket counts; a pending one gives false. The check covers either the current
// target alone or each player character in turn, since tickets are held per target.
bool AEnemyManager::HasVanguardTicket(AEnemyBase* Enemy, EVanguardTicketType VanguardType, bool bOnlyCheckCurrentTarget)
{
	if (!IsValid(Enemy) || !IsValid(Enemy->GetEnemyController()))
	{
		return false;
	}
	const uint8 Category = static_cast<uint8>(VanguardType);
	if (bOnlyCheckCurrentTarget)
	{
		return VanguardTicketManager.QueryTicketForTarget(Enemy, Category, EnemyManagerTickets::GetTicketTarget(Enemy)) == EEnemyTicketQueryResult::Active;
	}
	TArray<APlayerCharacter*> Players;
	UCorvainHelperLibrary::GetAllPlayersCharacter(this, false, Players);
	for (APlayerCharacter* Player : Players)
	{
		if (VanguardTicketManager.QueryTicketForTarget(Enemy, Category, Player) == EEnemyTicketQueryResult::Active)
		{
			return true;
		}
	}
	return false;
}

void AEnemyManager::ReleaseVanguardTicketAfterCooldown(AEnemyBase* Enemy, EVanguardTicketType VanguardType)
{
	// The check guards this call only; ReleaseVanguardTicketImmediate hands its enemy on
	// unchecked.
	if (IsValid(Enemy))
	{
		VanguardTicketManager.ReleaseTicketAfterCooldown(Enemy, static_cast<uint8>(VanguardType), EnemyManagerTickets::GetCurrentCharacterTarget(Enemy));
	}
}

void AEnemyManager::ReleaseVanguardTicketImmediate(AEnemyBase* Enemy, EVanguardTicketType VanguardType)
{
	VanguardTicketManager.ReleaseTicket(Enemy, static_cast<uint8>(VanguardType));
}

// An invalid enemy gives -1 with OutEverHadTicket false, so callers should read the flag before
// trusting the time.
float AEnemyManager::GetTimeSinceLastVanguardTicket(AEnemyBase* Enemy, EVanguardTicketType VanguardType, bool& OutEverHadTicket)
{
	// Set up front so that the early return also leaves a defined value.
	OutEverHadTicket = false;
	if (!IsValid(Enemy))
	{
		return -1.f;
	}
	return VanguardTicketManager.GetTimeSinceLastTicket(Enemy, static_cast<uint8>(VanguardType), EnemyManagerTickets::GetCurrentCharacterTarget(Enemy),
		OutEverHadTicket);
}

// Appends the holders for this target and type; entries already in the array stay.
void AEnemyManager::GetCurrentVanguardTicketHolders(EVanguardTicketType VanguardType, ACorvainCharacter* Target, TArray<AEnemyBase*>& OutTicketHolders)
{
	OutTicketHolders.Append(VanguardTicketManager.GetTicketHolders(static_cast<uint8>(VanguardType), Target));
}

// Reports whether the ticket was active before this call, and files a request either way. An enemy
// without one gets false now and may get true on a later call.
bool AEnemyManager::TryUseAggressionTicket(AEnemyBase* Enemy, ACorvainCharacter* Target)
{
	if (!IsValid(Enemy))
	{
		return false;
	}
	const uint8 Group = static_cast<uint8>(Enemy->GetAggressionGroup());
	// Queried before the request below, so the result cannot reflect what that request changes.
	const bool bActive = AggressionTicketManager.QueryTicketForTarget(Enemy, Group, Target) == EEnemyTicketQueryResult::Active;
	AggressionTicketManager.RequestTicket(Enemy, Group);
	return bActive;
}

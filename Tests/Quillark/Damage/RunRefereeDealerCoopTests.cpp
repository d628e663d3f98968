// The run's hit lines name the dealer and the health left on a co-op client as on the host.
#include "Damage/DamageCoopTest.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Debug/RunReferee.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Controller.h"
#include "Logging/CapturedLog.h"

#include <functional>
#include <string>

namespace
{
	std::string HitBy(const AActor* Dealer)
	{
		return " hit by " + std::string(TCHAR_TO_UTF8(*Dealer->GetName())) + " for ";
	}
}

// A hit on the client's player is decided on the client (its own enemy's copy deals it there) or
// sent to it by the host (an enemy's touch); either way the host applies it and tells both
// machines. Each machine's line names the enemy, as that machine knows it, never "nobody", and
// the health the host left, though the client's replicated health may arrive after the message.
TEST_F(FDamageCoopTest, AClientsRunNamesTheEnemyThatHitItsOwnPlayer)
{
	ASSERT_NE(ClientWorld->SpawnActor<ARunReferee>(), nullptr);
	ASSERT_NE(ServerWorld->SpawnActor<ARunReferee>(), nullptr);
	Step(3);
	// An enemy's bullet or touch: the enemy deals it, its controller lives only on the host.
	auto MakeEnemyHit = [](ADamageTestEnemy* Dealer) {
		FCorvainDamageEvent Hit;
		Hit.Descriptor.Damage = 0.25f;
		Hit.Descriptor.DamageTarget = 255;
		Hit.DamageSource = Dealer;
		Hit.DamageSourceClass = Dealer->GetClass();
		Hit.DamageInstigatorActor = Dealer;
		Hit.DamageInstigatorActorClass = Dealer->GetClass();
		return Hit;
	};
	struct FCase
	{
		const char* Name;
		std::function<void()> Deal;
	};
	const FCase Cases[] = {
		{"a hit made on the client", [&] { ClientPC()->GetPawn<APlayerCharacter>()->GetHealthComponent()->TakeDamage(MakeEnemyHit(ClientEnemy)); }},
		{"a touch sent by the host", [&] {
			FCorvainDamageEvent Touch = MakeEnemyHit(Enemy);
			Touch.DamageInstigator = ServerWorld->SpawnActor<AController>();
			ClientPawnOnServer()->GetHealthComponent()->ClientTakeDamage(Touch);
		}},
	};
	for (const FCase& Case : Cases)
	{
		// A player's hit leaves it briefly invulnerable to other hits, on both machines.
		ASSERT_TRUE(StepUntil([&] {
			return !ClientPawnOnServer()->GetHealthComponent()->IsInvulnerable(-1) && !ClientPC()->GetPawn<APlayerCharacter>()->GetHealthComponent()->IsInvulnerable(-1);
		})) << Case.Name;
		FCapturedLog Log(TEXT("Run"));
		Case.Deal();
		ASSERT_TRUE(StepUntil([&] { return Log.CountLinesWith(" hit by ") >= 2; })) << Case.Name;
		Step(3);
		EXPECT_EQ(Log.CountLinesWith(" hit by "), 2) << Case.Name << ": one line on each machine";
		EXPECT_EQ(Log.CountLinesWith(HitBy(Enemy).c_str()), 1) << Case.Name << ": the host's line";
		EXPECT_EQ(Log.CountLinesWith(HitBy(ClientEnemy).c_str()), 1) << Case.Name << ": the client's line";
		const FString Left = FString::Printf(TEXT("health %.1f left"), ClientPawnOnServer()->GetHealthComponent()->GetHealth());
		EXPECT_EQ(Log.CountLinesWith(TCHAR_TO_UTF8(*Left)), 2) << Case.Name << ": both machines give the health the host left";
	}
}

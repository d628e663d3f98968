// A host enemy's claw on the co-op client's player: the host runs the attack and decides the hit
// (the client's machine runs no request of the host's enemy), which costs once on both machines;
// a client's spawn of a bullet pattern at that enemy, which no difficulty event of the host's
// lists, is refused.
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Damage/DamageCoopTest.h"
#include "Game/Bullets/BulletPatternType.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "Hitbox/HitboxManagerTestAccess.h"
#include "Logging/CapturedLog.h"

namespace
{
	const FName CoopClaw(TEXT("Claw"));

	// The host's enemy with a claw sphere of radius 60 that overlaps pawns, and a claw attack of
	// 10 damage that hurts once a request.
	class FHitboxCoopTest : public FDamageCoopTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			FDamageCoopTest::ConfigureNetPair(InOptions);
			InOptions.MapText = TEXT("[Box Floor]\nLocation=(X=0.000000,Y=0.000000,Z=-10.000000)\nExtent=(X=5000.000000,Y=5000.000000,Z=10.000000)\n");
		}

		virtual void SetUp() override
		{
			FDamageCoopTest::SetUp();
			// Out of the claw's reach: only the client's player is clawed.
			HostPawn()->SetActorLocation(FVector(-2000.f, 2000.f, 100.f));
			USphereComponent* Sphere = NewObject<USphereComponent>(Enemy, TEXT("ClawSphere"));
			Sphere->SetupAttachment(Enemy->GetRootComponent());
			Sphere->SetSphereRadius(60.f);
			Sphere->SetCollisionObjectType(ECC_WorldDynamic);
			Sphere->SetCollisionResponseToAllChannels(ECR_Ignore);
			Sphere->SetCollisionResponseToChannel(ClientPawnOnServer()->GetCapsuleComponent()->GetCollisionObjectType(), ECR_Overlap);
			Sphere->RegisterComponent();
			Hitboxes = Enemy->GetHitboxManagerComponent();
			ASSERT_NE(Hitboxes, nullptr);
			FHitboxManagerTestAccess::AddGroup(*Hitboxes, CoopClaw, {Sphere});
			FHitboxAttack Attack;
			Attack.AttackName = CoopClaw;
			Attack.HitboxGroups = {CoopClaw};
			Attack.DamageTarget = EDamageTarget::Player;
			Attack.DamagesList = {FMeleeDamage{UDamageTestClawType::StaticClass(), 1.f, NAME_None}};
			FHitboxManagerTestAccess::AddAttack(*Hitboxes, Attack);
			for (APlayerCharacter* Pawn : {ClientPawnOnServer(), ClientPC()->GetPawn<APlayerCharacter>()})
			{
				Pawn->GetHealthComponent()->ResetMaxHealth(100.f);
			}
			Step(4);
		}

		float HealthOnHost() const { return ClientPawnOnServer()->GetHealthComponent()->GetHealth(); }
		float HealthOnClient() const { return ClientPC()->GetPawn<APlayerCharacter>()->GetHealthComponent()->GetHealth(); }

		UHitboxManagerComponent* Hitboxes = nullptr;
	};
}

TEST_F(FHitboxCoopTest, AHostEnemysClawOnTheClientsPlayerCostsItOnceOnBothMachines)
{
	ASSERT_FLOAT_EQ(HealthOnHost(), 100.f);
	ASSERT_FLOAT_EQ(HealthOnClient(), 100.f);
	Enemy->SetActorLocation(ClientPawnOnServer()->GetActorLocation() + FVector(40.f, 0.f, 0.f));
	Hitboxes->AddAttackRequest(CoopClaw, Enemy, nullptr);
	ASSERT_TRUE(StepUntil([&] { return HealthOnHost() < 100.f && HealthOnClient() < 100.f; }));
	Step(60);
	EXPECT_FLOAT_EQ(HealthOnHost(), 90.f) << "one hit of the claw's 10";
	EXPECT_FLOAT_EQ(HealthOnClient(), 90.f);
	EXPECT_EQ(FHitboxManagerTestAccess::CountLiveRequests(*Hitboxes, CoopClaw), 1) << "the request runs on, cooled down for good";
	EXPECT_FALSE(ClientCopy<ADamageTestEnemy>(Enemy)->GetHitboxManagerComponent()->IsAttackRequested(CoopClaw)) << "the client runs no attack of the host's enemy";

	// The client names the host's enemy as the source of a pattern no difficulty event lists.
	AServerRelay* Relay = Cast<ACorvainPlayerController>(ClientPC())->ServerRelay;
	ASSERT_NE(Relay, nullptr);
	int32 FanOuts = 0;
	AServerRelay::StaticClass()->SetScriptOverride(TEXT("ClientSpawnBulletOrPattern"), [&FanOuts](UObject*, void*) { ++FanOuts; });
	FCapturedLog Log(TEXT("LogServerRelay"));
	ADamageTestEnemy* EnemyOnClient = ClientCopy<ADamageTestEnemy>(Enemy);
	Relay->ServerSpawnBulletOrPattern(EnemyOnClient, EnemyOnClient->GetClass(), nullptr, nullptr, EnemyOnClient, EnemyOnClient->GetClass(),
		UDamageTestBullet::StaticClass(), UBulletPatternType::StaticClass(), Enemy->GetActorLocation(), FRotator::ZeroRotator, FVector(1.f, 0.f, 0.f));
	Step(5);
	AServerRelay::StaticClass()->ClearScriptOverride(TEXT("ClientSpawnBulletOrPattern"));
	EXPECT_EQ(FanOuts, 0);
	EXPECT_EQ(Log.CountLinesWith("no difficulty event of the host fires that bullet and pattern"), 1);
	EXPECT_TRUE(IsJoined());
}

// Rows of the hostile-client table for lock-on: the host takes a client's lock only for the
// lock-on component of the client's own pawn, and a target only when its aim assist lists it
// within the lock's break distance; anything else counts as no target, and the host keeps its
// lock.
#include "HostileClientTest.h"

#include "Damage/DamageTestTypes.h"
#include "Game/Aiming/LockOnTweakables.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"

HOSTILE_CLIENT_ROW(AServerRelay, ServerSendLockOnTarget);

namespace
{
	class FHostileLockOnTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			Enabled = LockOnTweakables::Enabled.Get();
			LockOnTweakables::Enabled.GetMutable() = true;
			Own = ClientPC()->GetPawn<APlayerCharacter>()->LockOnComponent;
			OwnOnHost = ClientPawnOnServer()->LockOnComponent;
			Relay = AServerRelay::GetLocalServerRelay(ClientWorld);
			ASSERT_NE(Relay, nullptr);
		}

		virtual void TearDown() override
		{
			LockOnTweakables::Enabled.GetMutable() = Enabled;
			FHostileClientTest::TearDown();
		}

		FString LockOnHost() const
		{
			return FString::Printf(TEXT("%s %d"), *GetNameSafe(OwnOnHost->GetLockOnTarget()), OwnOnHost->bIsPointingAtLockableTarget ? 1 : 0);
		}

		ULockOnComponent* Own = nullptr;
		ULockOnComponent* OwnOnHost = nullptr;
		AServerRelay* Relay = nullptr;
		bool Enabled = false;
	};

	const TCHAR* const LockOnLog = TEXT("LogServerRelay");
}

// The client's lock reaches the host through its relay; its unlock says "no target", and the
// host keeps its lock as the lock's rules have it.
TEST_F(FHostileLockOnTest, TheClientsLockReachesTheHostWhichKeepsItWhenToldNoTarget)
{
	ULockOnTargetComponent* OnHost = Enemy->GetLockOnTargetComponent();
	ASSERT_TRUE(Own->ChangeLockOnTo(ClientEnemy->GetLockOnTargetComponent(), false));
	ASSERT_TRUE(StepUntil([&] { return OwnOnHost->GetLockOnTarget() == OnHost; }));
	EXPECT_EQ(OnHost->LockedByComponent, TArray<ULockOnComponent*>({OwnOnHost}));

	Own->EndLockOn();
	Step(10);
	EXPECT_FALSE(Own->IsLockedOnToTarget());
	EXPECT_EQ(OwnOnHost->GetLockOnTarget(), OnHost) << "no target leaves the host's lock";
}

// The host pawn's component, a target beyond the break distance and one the client's assist does
// not list change nothing on the host.
TEST_F(FHostileLockOnTest, AForgedComponentOrATargetOutOfReachChangesNothing)
{
	const auto Lock = [&] { return LockOnHost(); };
	ULockOnComponent* HostsOnClient = OnClient<APlayerCharacter>(HostPawn())->LockOnComponent;
	ULockOnTargetComponent* Target = ClientEnemy->GetLockOnTargetComponent();
	const FHostileCall Forged[] = {
		{TEXT("a lock for the host pawn's component"), LockOnLog, "the lock-on component is not of the caller's pawn",
			[&] { Relay->ServerSendLockOnTarget(HostsOnClient, Target, true, true); }, [&] { return GetNameSafe(HostPawn()->LockOnComponent->GetLockOnTarget()); }},
		{TEXT("a lock for no component"), LockOnLog, "the lock-on component is not of the caller's pawn", [&] { Relay->ServerSendLockOnTarget(nullptr, Target, true, true); }, Lock},
	};
	ExpectEachRefused(Forged);

	Enemy->SetActorLocation(ClientPawnOnServer()->GetActorLocation() + FVector(20000.f, 0.f, 0.f));
	Step(3);
	const FHostileCall Far[] = {
		{TEXT("a target 20,000 units from its pawn"), LockOnLog, "beyond the lock's break distance", [&] { Relay->ServerSendLockOnTarget(Own, Target, false, false); }, Lock},
	};
	ExpectEachRefused(Far);
	EXPECT_EQ(LockOnHost(), TEXT("None 0"));
}

// The safe location between peers: the host's stored place reaches the client through its
// notification; a value that is no place is refused there.
#include "Game/Components/SafeLocationComponent.h"
#include "PlayerCoopTest.h"

TEST_F(FPlayerCoopTest, TheHostsSafeLocationReachesTheClientAndANonFiniteOneIsRefusedThere)
{
	USafeLocationComponent* OnHost = HostOnServer()->SafeLocationComponent;
	// Held still, so only what is set here is stored.
	OnHost->Deactivate();
	OnHost->SetSafeLocationAndRotation(FVector(120.f, -40.f, 90.f), FRotator(0.f, 45.f, 0.f));
	const USafeLocationComponent* OnClient = HostOnClient()->SafeLocationComponent;
	ASSERT_TRUE(StepUntil([&] { return OnClient->GetSafeLocation() == FVector(120.f, -40.f, 90.f); }));
	EXPECT_TRUE(OnClient->HasSafeLocation()) << "the notification ran";
	EXPECT_EQ(OnClient->GetSafeRotation(), FRotator(0.f, 45.f, 0.f));
	EXPECT_FALSE(OnClient->IsComponentTickEnabled()) << "a client never probes";

	const float NaN = FMath::Sqrt(-1.f);
	OnHost->SetSafeLocationAndRotation(FVector(NaN, 0.f, 0.f), FRotator(NaN, 0.f, 0.f));
	Step(10);
	EXPECT_FALSE(OnClient->HasSafeLocation());
	EXPECT_FALSE(OnClient->GetSafeLocation().ContainsNaN());
	EXPECT_FALSE(OnClient->GetSafeRotation().ContainsNaN());
}

// The table's rows for a co-op client's ledge vault: the host plays a vault its copy of the
// character could make, onto a ledge within its reach, and refuses the rest.
#include "HostileClientTest.h"

#include "Components/CapsuleComponent.h"
#include "CorvainGeometryUtil.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Private/MapFileLoader.h"
#include <limits>

HOSTILE_CLIENT_ROW(APlayerCharacter, ServerStartLedgeVault);

namespace
{
	// The client's character standing on a floor (top at 0) just before a ledge 60 high whose
	// face stands at X=100, on both machines.
	class FHostileVaultTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			for (UWorld* World : {ServerWorld, ClientWorld})
			{
				ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World,
					TEXT("[Box Floor]\nLocation=(X=0,Y=0,Z=-50)\nExtent=(X=20000,Y=20000,Z=50)\n")
					TEXT("[Box Ledge]\nLocation=(X=300,Y=0,Z=30)\nExtent=(X=200,Y=300,Z=30)\n"),
					TEXT("Ledge")));
			}
			Own = ClientPC()->GetPawn<APlayerCharacter>();
			OwnOnHost = ClientPawnOnServer();
			const float Radius = OwnOnHost->GetCapsuleComponent()->GetScaledCapsuleRadius();
			// Both machines: the client's own copy goes where the client moves it. Its capsule lets
			// the wall channel through, as the project's player profile has it: the ledge search
			// traces from inside it.
			for (APlayerCharacter* Copy : {OwnOnHost, Own})
			{
				Copy->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_GameTraceChannel8, ECR_Ignore);
				Copy->SetActorLocation(FVector(100.f - Radius - 5.f, 0.f, 100.f), false, nullptr, ETeleportType::TeleportPhysics);
			}
			ASSERT_TRUE(StepUntil([&] { return OwnOnHost->GetCharacterMovement()->IsMovingOnGround() && Own->GetCharacterMovement()->IsMovingOnGround(); }));
			Step(10);
		}

		// Where the client's own search puts its capsule on the ledge.
		bool FindLedge(FVector& OutTop, FVector& OutPoint)
		{
			FVector Normal;
			return UCorvainGeometryUtil::FindLedgeTop(Own, FRotator::ZeroRotator, 60.f, 2, 15.f, 0.25f, 0.6f, true, true, 30.1f, 35.f, 25.f, 90.f, OutTop, OutPoint, Normal);
		}

		FString HostState() const
		{
			return FString::Printf(TEXT("%d %s"), OwnOnHost->IsVaulting() ? 1 : 0, *OwnOnHost->GetActorLocation().ToString());
		}

		APlayerCharacter* Own = nullptr;
		APlayerCharacter* OwnOnHost = nullptr;
	};
}

// A vault the client's character makes onto the ledge before it plays on the host, which puts
// its copy on top too.
TEST_F(FHostileVaultTest, AVaultOfTheClientPlaysOnTheHost)
{
	FVector Top;
	FVector Point;
	ASSERT_TRUE(FindLedge(Top, Point));
	const FVector Start = Own->GetActorLocation();
	Own->StartLedgeVault(Start, Top, 0.f, 60.f, 0.f, true);
	Own->ServerStartLedgeVault(Start, Top, 0.f, 60.f, 0.f, true);
	ASSERT_TRUE(StepUntil([&] { return OwnOnHost->IsVaulting(); }, 30));
	EXPECT_NEAR(OwnOnHost->GetActorLocation().X, Top.X, 1.f);
	EXPECT_NEAR(OwnOnHost->GetActorLocation().Z, Top.Z, 3.f) << "on the ledge, down to its floor";
}

// A vault onto nothing the host's copy could reach, of values that are no number, into the
// ledge or climbing higher than a vault goes changes nothing on the host.
TEST_F(FHostileVaultTest, AVaultOutOfReachOfNoNumberIntoTheLedgeOrTooHighIsRefused)
{
	FVector Top;
	FVector Point;
	ASSERT_TRUE(FindLedge(Top, Point));
	const FVector Start = Own->GetActorLocation();
	const float NotANumber = std::numeric_limits<float>::quiet_NaN();
	const auto State = [&] { return HostState(); };
	const char* Refusal = "refused a ledge vault from its client";
	const FHostileCall Cases[] = {
		{TEXT("a vault 5000 units away"), TEXT("LogTemp"), Refusal, [&] { Own->ServerStartLedgeVault(Start + FVector(5000.f, 0.f, 0.f), Top + FVector(5000.f, 0.f, 0.f), 0.f, 60.f, 0.f, true); }, State},
		{TEXT("a vault onto a ledge far from the character"), TEXT("LogTemp"), Refusal, [&] { Own->ServerStartLedgeVault(Start, Top + FVector(400.f, 0.f, 0.f), 0.f, 60.f, 0.f, true); }, State},
		{TEXT("a vault to no number"), TEXT("LogTemp"), Refusal, [&] { Own->ServerStartLedgeVault(Start, FVector(NotANumber, 0.f, 0.f), 0.f, 60.f, 0.f, true); }, State},
		{TEXT("a vault of a height that is no number"), TEXT("LogTemp"), Refusal, [&] { Own->ServerStartLedgeVault(Start, Top, 0.f, NotANumber, 0.f, true); }, State},
		{TEXT("a vault into the ledge"), TEXT("LogTemp"), Refusal, [&] { Own->ServerStartLedgeVault(Start, Top - FVector(0.f, 0.f, 60.f) + FVector(40.f, 0.f, 0.f), 0.f, 1.f, 0.f, true); }, State},
		{TEXT("a vault into the air above the ledge"), TEXT("LogTemp"), Refusal, [&] { Own->ServerStartLedgeVault(Start, Top + FVector(0.f, 0.f, 80.f), 0.f, 140.f, 0.f, true); }, State},
		{TEXT("a vault higher than a vault climbs"), TEXT("LogTemp"), Refusal, [&] { Own->ServerStartLedgeVault(Start, Start + FVector(40.f, 0.f, 400.f), 0.f, 400.f, 0.f, true); }, State},
	};
	ExpectEachRefused(Cases);
}

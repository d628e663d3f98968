// What the player publishes every frame: the sound engine's movement parameters (speed, jump
// force, landing, thrusters), the material parameters of both players' places and the particle
// globals of the local and the remote player.
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "KZWParticleEventStream.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"

namespace
{
	// The collection is built anew for each test and declares the three names the tests read back,
	// at 0 and black, so another value found there was written by a character during the test.
	class FPlayerFeedbackTest : public FPlayerWorldTest
	{
	protected:
		void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			// The helpers below use Sounds without a check. A fatal failure in SetUp keeps the
			// test body from running, so they never meet a null one.
			ASSERT_TRUE(Character->Sounds != nullptr && Character->Sounds->IsRegistered());
			Collection = NewObject<UMaterialParameterCollection>(GetTransientPackage());
			Collection->ScalarParameters.Add({TEXT("PlayerCharacterCount"), 0.f});
			Collection->VectorParameters.Add({TEXT("PlayerCharacterLocation_Local"), FLinearColor::Black});
			Collection->VectorParameters.Add({TEXT("PlayerCharacterLocation_Remote"), FLinearColor::Black});
		}

		// Publishes first and reads second, so each call sees the state the test has just set up.
		// A parameter that was never set reads as -1, which no test here expects, and so cannot
		// pass for a real 0.
		float Parameter(APlayerCharacter* Player, const TCHAR* Name)
		{
			Player->UpdateAudioParameters(0.f);
			const float* Value = Player->Sounds->FindRTPCValue(Name);
			return Value != nullptr ? *Value : -1.f;
		}

		UMaterialParameterCollectionInstance* Instance() { return World->GetParameterCollectionInstance(Collection); }

		FLinearColor Vector(const TCHAR* Name)
		{
			FLinearColor Value;
			Instance()->GetVectorParameterValue(Name, Value);
			return Value;
		}

		float Scalar(const TCHAR* Name)
		{
			// A lookup that writes nothing leaves -1, which is no possible count of players.
			float Value = -1.f;
			Instance()->GetScalarParameterValue(Name, Value);
			return Value;
		}

		APlayerTestCharacter* Character = nullptr;
		UMaterialParameterCollection* Collection = nullptr;
	};
}

TEST_F(FPlayerFeedbackTest, TheSoundParametersFollowTheJumpTheLandingAndTheThrusters)
{
	// No frame is stepped in this test, so world time stands still and both start times count back
	// from the same moment. 0.2 s of 0.4 s gives 50; 1 s would give 250 and is capped at 100.
	const float Now = World->GetTimeSeconds();
	Character->bPressedJump = true;
	Character->JumpStartTime = Now - 0.2f;
	EXPECT_NEAR(Parameter(Character, TEXT("Player_JumpForce")), 50.f, 0.01f) << "0.2 s of the 0.4 s window";
	Character->JumpStartTime = Now - 1.f;
	EXPECT_FLOAT_EQ(Parameter(Character, TEXT("Player_JumpForce")), 100.f);
	Character->bPressedJump = false;
	// The start time still lies a second back, so the 0 comes from the released button alone.
	EXPECT_FLOAT_EQ(Parameter(Character, TEXT("Player_JumpForce")), 0.f) << "released";

	// A downward speed gives a positive value, 40 units to the point: 2000 gives 50, while 6000
	// would give 150 and stops at 100.
	FPlayerCharacterTestAccess::SetLandingVelocity(*Character, FVector(0.f, 0.f, -2000.f));
	EXPECT_FLOAT_EQ(Parameter(Character, TEXT("Player_LandingVelocity")), 50.f);
	FPlayerCharacterTestAccess::SetLandingVelocity(*Character, FVector(0.f, 0.f, -6000.f));
	EXPECT_FLOAT_EQ(Parameter(Character, TEXT("Player_LandingVelocity")), 100.f);

	Character->GetMesh()->SetAnimInstanceClass(UPlayerAnimInstance::StaticClass());
	Character->PlayerAnimInstance = Cast<UPlayerAnimInstance>(Character->GetMesh()->GetAnimInstance());
	ASSERT_NE(Character->PlayerAnimInstance, nullptr);
	// Each pair is the curve's value and the expected power: 1.5 is cut to 100, -0.2 to 0, and
	// 0.25 inside the range becomes 25.
	for (const TPair<float, float>& Case : {TPair<float, float>(1.5f, 100.f), TPair<float, float>(-0.2f, 0.f), TPair<float, float>(0.25f, 25.f)})
	{
		UAnimMontage* Jets = NewObject<UAnimMontage>(Character);
		Jets->SequenceLength = 10.f;
		FRichCurve Curve;
		// A curve with a single key has that value at every time, so the montage's position does
		// not matter.
		Curve.AddKey(0.f, Case.Key);
		Jets->AddFloatCurve(TEXT("JetsIntensity"), Curve);
		ASSERT_GT(Character->PlayerAnimInstance->Montage_Play(Jets), 0.f);
		EXPECT_FLOAT_EQ(Parameter(Character, TEXT("Player_ThrusterPower")), Case.Value) << Case.Key;
	}
}

// Only this machine's player sets the global speed; every copy sets its own per-actor speed.
TEST_F(FPlayerFeedbackTest, APartnersCopySetsItsOwnSpeedButNotTheGlobalOne)
{
	// 300 and 400 are the sides of a right triangle with 500 as its longest, so the sum of the
	// components, 700, would not pass.
	Character->RealizedVelocity = FVector(300.f, 400.f, 0.f);
	EXPECT_FLOAT_EQ(Parameter(Character, TEXT("Velocity")), 500.f);
	ASSERT_NE(FAkAudioDevice::Get()->FindGlobalRTPCValue(TEXT("Player_Velocity")), nullptr);
	EXPECT_FLOAT_EQ(*FAkAudioDevice::Get()->FindGlobalRTPCValue(TEXT("Player_Velocity")), 500.f);

	APlayerTestCharacter* Partner = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	Partner->RealizedVelocity = FVector(0.f, 100.f, 0.f);
	EXPECT_FLOAT_EQ(Parameter(Partner, TEXT("Velocity")), 100.f);
	EXPECT_FLOAT_EQ(*FAkAudioDevice::Get()->FindGlobalRTPCValue(TEXT("Player_Velocity")), 500.f);
}

TEST_F(FPlayerFeedbackTest, TheMaterialParametersCountThePlayersAndKeepThePartnersLastPlace)
{
	Character->GlobalMaterialParams = Collection;
	Character->UpdatePlayerMaterialParameters(0.f);
	EXPECT_EQ(Vector(TEXT("PlayerCharacterLocation_Local")), FLinearColor(Character->GetActorLocation()));
	EXPECT_FLOAT_EQ(Scalar(TEXT("PlayerCharacterCount")), 1.f) << "alone";

	APlayerTestCharacter* Partner = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	// The partner gets the same collection, so that a write of its own would show up in the count
	// below.
	Partner->GlobalMaterialParams = Collection;
	Character->UpdatePlayerMaterialParameters(0.f);
	EXPECT_FLOAT_EQ(Scalar(TEXT("PlayerCharacterCount")), 2.f);
	EXPECT_EQ(Vector(TEXT("PlayerCharacterLocation_Remote")), FLinearColor(Partner->GetActorLocation()));
	// Counting writes also catches one that stores the values already there, which comparing
	// values would miss.
	const int32 Writes = Instance()->GetWrites().Num();
	Partner->UpdatePlayerMaterialParameters(0.f);
	EXPECT_EQ(Instance()->GetWrites().Num(), Writes) << "a character never driven here writes nothing";

	const FLinearColor PartnersPlace = Vector(TEXT("PlayerCharacterLocation_Remote"));
	Partner->Destroy();
	Character->UpdatePlayerMaterialParameters(0.f);
	EXPECT_FLOAT_EQ(Scalar(TEXT("PlayerCharacterCount")), 1.f);
	EXPECT_EQ(Vector(TEXT("PlayerCharacterLocation_Remote")), PartnersPlace) << "the last place stays";
}

TEST_F(FPlayerFeedbackTest, TheParticleGlobalsNameTheLocalAndTheRemotePlayer)
{
	APlayerTestCharacter* Partner = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	Character->UpdatePlayerMaterialParameters(0.f);
	Partner->UpdatePlayerMaterialParameters(0.f);
	const FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(World);
	ASSERT_NE(Stream, nullptr);
	for (const TCHAR* Name : {TEXT("Local_Player_Position"), TEXT("Local_Player_Rotation"), TEXT("Local_Player_Velocity"), TEXT("Remote_Player_Position"),
			 TEXT("Remote_Player_Rotation"), TEXT("Remote_Player_Velocity")})
	{
		EXPECT_NE(Stream->FindGlobalVar(Name), nullptr) << Name;
	}
	const FKZWParticleArgValue* Remote = Stream->FindGlobalVar(TEXT("Remote_Player_Position"));
	// The particle position is the mesh component's, unlike the material parameters, which take
	// the actor's location.
	EXPECT_EQ(FVector(Remote->Value.X, Remote->Value.Y, Remote->Value.Z), Partner->GetMesh()->GetComponentLocation());
}

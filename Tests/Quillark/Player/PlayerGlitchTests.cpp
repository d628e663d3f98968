#include "PlayerWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Components/PoseableMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "EngineUtils.h"
#include "Game/Components/MeshGlitchComponent.h"
#include "Game/Components/PlayerGlitchComponent.h"
#include "Game/Player/PlayerGlitchProxy.h"
#include "GlitchTestTypes.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "PlayerCoopTest.h"

namespace
{
	constexpr float Frame = 1.f / 60.f;

	// A static mesh of two slots with materials of its own, faded by a glitch component.
	class FMeshGlitchTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			AActor* Actor = World->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			Mesh = NewObject<UStaticMeshComponent>(Actor);
			Mesh->RegisterComponent();
			Own = {NewObject<UMaterial>(), NewObject<UMaterial>()};
			Mesh->SetMaterial(0, Own[0]);
			Mesh->SetMaterial(1, Own[1]);
			Glitch = NewObject<UMeshGlitchComponent>(Actor);
			Glitch->GlitchMaterial = NewObject<UMaterial>();
			Glitch->RegisterComponent();
		}

		bool ShowsOwnMaterials() const { return Mesh->GetMaterial(0) == Own[0] && Mesh->GetMaterial(1) == Own[1]; }
		bool ShowsGlitch() const
		{
			return Mesh->GetMaterial(0) == Glitch->GlitchMaterialInstance && Mesh->GetMaterial(1) == Glitch->GlitchMaterialInstance;
		}

		UStaticMeshComponent* Mesh = nullptr;
		TArray<UMaterialInterface*> Own;
		UMeshGlitchComponent* Glitch = nullptr;
	};
}

TEST_F(FMeshGlitchTest, AnInvisibleStartHidesAtOnceAndTheFadeInShowsTheGlitchUntilItSnapsOnThe22ndFrame)
{
	Glitch->Attach(EMeshGlitchState::Invisible, Mesh);
	EXPECT_FALSE(Mesh->IsVisible());
	EXPECT_TRUE(ShowsOwnMaterials());
	EXPECT_EQ(Glitch->GlitchMaterialInstance->K2_GetScalarParameterValue(TEXT("GlitchAlpha")), 1.f);

	Glitch->ChangeState(EMeshGlitchState::Visible);
	for (int32 Fading = 1; Fading <= 21; ++Fading)
	{
		Step(1, Frame);
		ASSERT_LT(Glitch->GetVisibleAlpha(), 1.f) << "frame " << Fading;
		ASSERT_TRUE(ShowsGlitch()) << "frame " << Fading;
		ASSERT_TRUE(Mesh->IsVisible());
	}
	Step(1, Frame);
	EXPECT_EQ(Glitch->GetVisibleAlpha(), 1.f) << "the 22nd frame is within 0.02 and snaps";
	EXPECT_TRUE(ShowsOwnMaterials());
}

namespace
{
	// The host's character, with a glitch component, alone in its world.
	class FPlayerGlitchTest : public FPlayerWorldTest
	{
	protected:
		virtual UClass* GameModeClass() const override { return AGlitchTestGameMode::StaticClass(); }

		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = Cast<APlayerGlitchTestCharacter>(HostCharacter());
			ASSERT_NE(Character, nullptr);
			Character->FreezePlayer(true);
			USkeletalMesh* Skeleton = NewObject<USkeletalMesh>();
			Skeleton->Bones.Add(FMeshBoneInfo{TEXT("root"), INDEX_NONE, FTransform(FVector(0.f, 0.f, 10.f))});
			Skeleton->Materials.SetNum(2);
			Character->GetMesh()->SetSkeletalMesh(Skeleton);
			Glitch = Character->Glitch;
			Step(2);
		}

		// Steps until the proxy has faded in and the character is hidden by it.
		void GlitchOut(EPlayerGlitchState State = EPlayerGlitchState::GlitchedOut)
		{
			Character->SetGlitchState(State, EPlayerGlitchTarget::Local);
			Step(40, Frame);
		}

		APlayerGlitchProxy* Proxy() const { return Glitch->ActiveProxy; }

		APlayerGlitchTestCharacter* Character = nullptr;
		UPlayerGlitchComponent* Glitch = nullptr;
	};
}

// Glitching out spawns a posed proxy where the mesh stands and hides the player, switching its
// collision; coming back fades the proxy out, destroys it and shows the player as it was.
TEST_F(FPlayerGlitchTest, GlitchingOutHidesThePlayerBehindAProxyUntilItFadesOutAgain)
{
	const FName CapsuleProfile = Character->GetCapsuleComponent()->GetCollisionProfileName();
	Character->SetGlitchState(EPlayerGlitchState::GlitchedOut, EPlayerGlitchTarget::Local);
	EXPECT_EQ(Glitch->CurrentStates, TArray<EPlayerGlitchState>({EPlayerGlitchState::GlitchedOut, EPlayerGlitchState::Normal})) << "only the owning machine";
	Step(1, Frame);
	ASSERT_TRUE(IsValid(Proxy()));
	EXPECT_EQ(Proxy()->MeshComponent->GetPoseCopyCount(), 1) << "posed like the player";
	EXPECT_EQ(Proxy()->MeshComponent->GetMaterial(1), Proxy()->MaterialInstance) << "the glitch material on every slot";
	EXPECT_TRUE(Proxy()->GetActorLocation().Equals(Character->GetMesh()->GetComponentLocation(), 0.1f));
	Step(2, Frame);
	EXPECT_FALSE(Character->IsVisible()) << "hidden once the proxy shows";
	EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionProfileName(), FName(TEXT("PlayerLongInteract")));

	Step(40, Frame);
	Character->SetGlitchState(EPlayerGlitchState::Normal, EPlayerGlitchTarget::Local);
	Step(1, Frame);
	ASSERT_TRUE(IsValid(Proxy())) << "it fades out first";
	EXPECT_EQ(Proxy()->ProxyState, APlayerGlitchProxyState::Inactive);
	APlayerGlitchProxy* Fading = Proxy();
	Step(40, Frame);
	EXPECT_FALSE(IsValid(Fading));
	EXPECT_TRUE(Character->IsVisible());
	EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionProfileName(), CapsuleProfile);
}

// This machine's own indicator shows only over a replicated Normal, with its own transform.
TEST_F(FPlayerGlitchTest, ANonReplicatedIndicatorShowsOnlyOverAReplicatedNormal)
{
	struct FCase
	{
		const TCHAR* Name;
		EPlayerGlitchState Replicated;
		EPlayerGlitchState Shown;
	};
	const FCase Cases[] = {
		{TEXT("over a replicated glitch"), EPlayerGlitchState::GlitchedOut, EPlayerGlitchState::GlitchedOut},
		{TEXT("over a replicated normal"), EPlayerGlitchState::Normal, EPlayerGlitchState::GlitchedOutWithIndicatorVisible},
	};
	for (const FCase& Case : Cases)
	{
		Character->SetGlitchState(Case.Replicated, EPlayerGlitchTarget::LocalAndRemote);
		Character->SetGlitchState(EPlayerGlitchState::GlitchedOutWithIndicatorVisible, EPlayerGlitchTarget::NonReplicated);
		Step(1, Frame);
		EXPECT_EQ(Glitch->GetAppliedState(), Case.Shown) << Case.Name;
		Character->SetGlitchState(EPlayerGlitchState::Normal, EPlayerGlitchTarget::NonReplicated);
		Character->SetGlitchState(EPlayerGlitchState::Normal, EPlayerGlitchTarget::LocalAndRemote);
		Step(90, Frame);
	}
}

// An indicator proxy told to fade out fades in place with its player within 25 units of it, and
// restarts as a plain glitch at the player's new place when it is farther.
TEST_F(FPlayerGlitchTest, AnIndicatorFadesOutInPlaceOnlyWithThePlayerWithin25Units)
{
	struct FCase
	{
		float Moved;
		bool bRestarts;
	};
	for (const FCase& Case : {FCase{25.f, false}, FCase{25.1f, true}})
	{
		GlitchOut(EPlayerGlitchState::GlitchedOutWithIndicatorVisible);
		ASSERT_TRUE(IsValid(Proxy()));
		ASSERT_TRUE(Proxy()->bIsIndicator);
		const FVector Start = Character->GetActorLocation();
		Character->SetActorLocation(Start + FVector(Case.Moved, 0.f, 0.f));
		// The proxy keeps the place the state was set at: the component moves it there each tick.
		Proxy()->SetActorLocation(Character->GetMesh()->GetComponentLocation() - FVector(Case.Moved, 0.f, 0.f));
		Proxy()->SetProxyState(APlayerGlitchProxyState::FadeOut);
		EXPECT_EQ(Proxy()->bPosePending, Case.bRestarts) << Case.Moved;
		EXPECT_EQ(Proxy()->ProxyState, Case.bRestarts ? APlayerGlitchProxyState::Active : APlayerGlitchProxyState::FadeOut) << Case.Moved;
		Proxy()->Destroy();
		Character->SetGlitchState(EPlayerGlitchState::Normal, EPlayerGlitchTarget::Local);
		Character->SetActorLocation(Start);
		Step(5, Frame);
	}
}

TEST_F(FPlayerGlitchTest, AProxySpawnedWhileThePlayerIsHiddenStartsHidden)
{
	Character->SetVisibility(false);
	Character->SetGlitchState(EPlayerGlitchState::GlitchedOut, EPlayerGlitchTarget::Local);
	Step(1, Frame);
	ASSERT_TRUE(IsValid(Proxy()));
	EXPECT_TRUE(Proxy()->IsHidden());
	Character->SetVisibility(true);
	EXPECT_FALSE(Proxy()->IsHidden()) << "it follows the player's own visibility";
}

// Without a proxy class nothing can be spawned: the player stays shown and the state counts as
// applied, so nothing is tried again on later frames.
TEST_F(FPlayerGlitchTest, WithoutAProxyClassThePlayerStaysShownAndTheStateIsAppliedOnce)
{
	const TSubclassOf<APlayerGlitchProxy> ProxyClass = Glitch->ProxyClass;
	Glitch->ProxyClass = nullptr;
	Character->SetGlitchState(EPlayerGlitchState::GlitchedOut, EPlayerGlitchTarget::Local);
	Step(10, Frame);
	EXPECT_EQ(Proxy(), nullptr);
	EXPECT_EQ(Glitch->GetAppliedState(), EPlayerGlitchState::GlitchedOut);
	EXPECT_TRUE(Character->IsVisible());
	Glitch->ProxyClass = ProxyClass;
	Step(10, Frame);
	EXPECT_EQ(Proxy(), nullptr) << "the applied state is not set up again every frame";
}

namespace
{
	class FPlayerGlitchCoopTest : public FPlayerCoopTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			FPlayerCoopTest::ConfigureNetPair(InOptions);
			InOptions.GameModeClass = AGlitchTestGameMode::StaticClass();
		}

		static APlayerGlitchProxy* FindProxy(UWorld* InWorld)
		{
			TActorIterator<APlayerGlitchProxy> It(InWorld);
			return It ? *It : nullptr;
		}
	};
}

// The host glitches its character out for the other machines only: the proxy appears on the
// client, which shows the replicated state, and never on the host.
TEST_F(FPlayerGlitchCoopTest, AStateForTheOtherMachinesShowsItsProxyOnlyOnTheClient)
{
	HostOnServer()->SetGlitchState(EPlayerGlitchState::GlitchedOut, EPlayerGlitchTarget::Remote);
	ASSERT_TRUE(StepUntil([&] { return FindProxy(ClientWorld) != nullptr; }));
	EXPECT_EQ(FindProxy(ClientWorld)->GetOwner(), HostOnClient());
	Step(30);
	EXPECT_EQ(FindProxy(ServerWorld), nullptr);
	EXPECT_FALSE(HostOnClient()->IsVisible());
	EXPECT_TRUE(HostOnServer()->IsVisible());
}

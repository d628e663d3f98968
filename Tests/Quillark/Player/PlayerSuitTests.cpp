#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Containers/Ticker.h"
#include "CorvainSaveGame.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "HAL/IConsoleManager.h"
#include "Game/Player/PlayerAssetManager.h"
#include "Game/Player/PlayerSuitData.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Misc/Paths.h"
#include "PlayerTestTypes.h"
#include "Logging/CapturedLog.h"
#include "PlayerModeTestTypes.h"

namespace
{
	// The host's character and the content's suit loader (its default and tactical suits), the
	// loads completed frame by frame.
	class FPlayerSuitTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// Taken once the test project is set: the first test of the process would otherwise pin the
			// working directory's content for every test after it.
			LoadPlayerTestConfig();
			PreviousContentDir = FPaths::ProjectContentDir();
			FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			UClass* ManagerClass = LoadClass<UPlayerAssetManager>(nullptr, TEXT("/Game/Player/Suits/BP_PlayerAssetManager.BP_PlayerAssetManager_C"));
			ASSERT_NE(ManagerClass, nullptr);
			Manager = NewObject<UPlayerAssetManager>(GameInstance, ManagerClass);
			Manager->Initialize();
			Cast<UPlayerTestGameInstance>(GameInstance)->SetPlayerAssetManager(Manager);
		}

		virtual void TearDown() override
		{
			FPlayerWorldTest::TearDown();
			FPaths::SetProjectContentDir(PreviousContentDir);
		}

		// A frame of the engine: the loads asked for in earlier frames complete, then the manager ticks.
		void Frame(int32 Count = 1)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				++GFrameCounter;
				FTSTicker::GetCoreTicker().Tick(0.f);
				Manager->Tick(1.f / 60.f);
				Step();
			}
		}

		UPlayerSuitData* Loaded(ESuitType Suit) const
		{
			const FPlayerSuitAsset* Asset = Manager->FindSuitAsset(Suit);
			return Asset != nullptr ? Asset->LoadedPlayerSuitData : nullptr;
		}

		TArray<UStaticMeshComponent*> TaggedAttachments() const
		{
			TArray<UStaticMeshComponent*> Meshes;
			Character->GetComponents(Meshes);
			return Meshes.FilterByPredicate([this](const UStaticMeshComponent* Mesh) { return Mesh->ComponentHasTag(Character->SuitAttachmentName); });
		}

		FString PreviousContentDir;
		APlayerTestCharacter* Character = nullptr;
		UPlayerAssetManager* Manager = nullptr;
	};
}

// A requested suit loads in the background and is put on at the first frame after it loaded:
// the body, its material by slot, the attachment on its socket, the tagged component moved, and
// the choice remembered for the locally played character.
TEST_F(FPlayerSuitTest, ARequestedSuitLoadsInTheBackgroundAndDressesTheCharacterOnceLoaded)
{
	USceneComponent* Camera = NewObject<USceneComponent>(Character, TEXT("SuitCamera"));
	Camera->ComponentTags.Add(TEXT("SuitCamera"));
	Camera->SetupAttachment(Character->GetRootComponent());
	Camera->RegisterComponent();
	UPlayerSuitRecorder* Recorder = NewObject<UPlayerSuitRecorder>();
	Character->OnSuitApplied.AddDynamic(Recorder, &UPlayerSuitRecorder::SuitApplied);

	Character->RequestSuit(ESuitType::DLC_Tactical);
	EXPECT_EQ(FPlayerCharacterTestAccess::GetRequestedSuitType(*Character), ESuitType::DLC_Tactical);
	Frame(2);
	ASSERT_EQ(Character->GetCurrentSuitType(), ESuitType::DLC_Tactical);
	EXPECT_EQ(FPlayerCharacterTestAccess::GetRequestedSuitType(*Character), ESuitType::None);
	EXPECT_EQ(Recorder->Calls, TEXT("0>3 ")) << "from none to the tactical suit";

	UPlayerSuitData* Tactical = Loaded(ESuitType::DLC_Tactical);
	ASSERT_NE(Tactical, nullptr);
	EXPECT_EQ(Character->GetMesh()->GetSkeletalMeshAsset(), Tactical->SuitSkeletalMesh);
	EXPECT_EQ(Character->GetMesh()->GetMaterial(0), Tactical->SuitSkeletalMesh->Materials[0].MaterialInterface);
	ASSERT_EQ(Character->AttachmentMeshComps.Num(), 1);
	UStaticMeshComponent* Pack = Character->AttachmentMeshComps[0];
	EXPECT_EQ(Pack->GetFName(), FName(TEXT("TacticalPack")));
	EXPECT_EQ(Pack->GetAttachParent(), Character->GetMesh());
	EXPECT_EQ(Pack->GetAttachSocketName(), FName(TEXT("Backpack")));
	EXPECT_FALSE(Pack->CastShadow);
	EXPECT_EQ(Pack->TranslucencySortPriority, 2);
	EXPECT_EQ(Pack->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_TRUE(Camera->GetRelativeLocation().Equals(FVector(-30.f, 0.f, 60.f)));
	EXPECT_EQ(UCorvainSaveGame::Get(Character)->PlayerSuitType, ESuitType::DLC_Tactical);
	EXPECT_EQ(Character->InitialSetupData.SelectedSuitType, ESuitType::DLC_Tactical) << "a dress from the setup data keeps the suit worn";
	ASSERT_NE(Manager->FindSuitAsset(ESuitType::DLC_Tactical), nullptr);
	EXPECT_EQ(Manager->FindSuitAsset(ESuitType::DLC_Tactical)->AppliedPlayers.Num(), 1);

	// Dressed again: the old attachment goes before the new one is made.
	Character->RequestSuit(ESuitType::Default);
	Frame(2);
	EXPECT_EQ(Character->GetCurrentSuitType(), ESuitType::Default);
	EXPECT_TRUE(Character->AttachmentMeshComps.IsEmpty());
	EXPECT_TRUE(TaggedAttachments().IsEmpty());
	EXPECT_TRUE(Manager->FindSuitAsset(ESuitType::DLC_Tactical)->AppliedPlayers.IsEmpty());
	EXPECT_EQ(Loaded(ESuitType::DLC_Tactical), nullptr) << "worn and awaited by nobody, it is let go";
	EXPECT_EQ(UCorvainSaveGame::Get(Character)->PlayerSuitType, ESuitType::Default);
	EXPECT_EQ(Character->InitialSetupData.SelectedSuitType, ESuitType::Default);
}

// Which request stands: a newer suit cancels an older waiting one, the same suit twice keeps its
// request, and asking for the suit worn withdraws what waits.
TEST_F(FPlayerSuitTest, ANewerRequestCancelsTheWaitingOneAndAskingForTheWornSuitWithdrawsIt)
{
	// Hidden, the character wears nothing new however soon a suit has loaded: the requests wait.
	Character->SetVisibility(false);
	Character->RequestSuit(ESuitType::DLC_Tactical);
	Character->RequestSuit(ESuitType::DLC_Tactical);
	EXPECT_EQ(Manager->FindSuitAsset(ESuitType::DLC_Tactical)->PendingPlayers.Num(), 1) << "the same request once";
	Character->RequestSuit(ESuitType::Default);
	EXPECT_TRUE(Manager->FindSuitAsset(ESuitType::DLC_Tactical)->PendingPlayers.IsEmpty());
	EXPECT_EQ(Manager->FindSuitAsset(ESuitType::Default)->PendingPlayers.Num(), 1);
	Character->RequestSuit(ESuitType::None);
	EXPECT_EQ(FPlayerCharacterTestAccess::GetRequestedSuitType(*Character), ESuitType::None) << "the worn suit (none) asked for";
	EXPECT_TRUE(Manager->FindSuitAsset(ESuitType::Default)->PendingPlayers.IsEmpty());
	Character->SetVisibility(true);
	Frame(2);
	EXPECT_EQ(Character->GetCurrentSuitType(), ESuitType::None);
	EXPECT_EQ(Loaded(ESuitType::Default), nullptr);
	EXPECT_EQ(Loaded(ESuitType::DLC_Tactical), nullptr);
}

// The first dressing in the default suit keeps the class's own body and takes its tagged
// attachments as they are; a partner's copy leaves the user's saved choice alone.
TEST_F(FPlayerSuitTest, TheFirstDefaultSuitKeepsTheClassBodyAndAPartnersSuitIsNotTheUsersChoice)
{
	UStaticMeshComponent* Own = NewObject<UStaticMeshComponent>(Character, TEXT("OwnPack"));
	Own->ComponentTags.Add(Character->SuitAttachmentName);
	Own->RegisterComponent();
	USkeletalMesh* ClassBody = Character->GetMesh()->GetSkeletalMeshAsset();
	Character->RequestSuit(ESuitType::Default);
	Frame(2);
	EXPECT_EQ(Character->GetCurrentSuitType(), ESuitType::Default);
	EXPECT_EQ(Character->GetMesh()->GetSkeletalMeshAsset(), ClassBody);
	EXPECT_EQ(Character->AttachmentMeshComps, TArray<UStaticMeshComponent*>{Own});

	APlayerTestCharacter* Partner = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	UCorvainSaveGame::Get(Character)->PlayerSuitType = ESuitType::Default;
	Partner->RequestSuit(ESuitType::DLC_Tactical);
	Frame(2);
	EXPECT_EQ(Partner->GetCurrentSuitType(), ESuitType::DLC_Tactical);
	EXPECT_EQ(UCorvainSaveGame::Get(Character)->PlayerSuitType, ESuitType::Default);
}

// A suit that loads while the character may not wear it (hidden, dead, out of play) stays asked
// for and is put on when the character can wear it again.
TEST_F(FPlayerSuitTest, ASuitThatLoadsWhileTheCharacterCannotWearItIsPutOnWhenItCan)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(APlayerCharacter&)> Block;
		TFunction<void(APlayerCharacter&)> Unblock;
	};
	const FCase Cases[] = {
		{TEXT("hidden"), [](APlayerCharacter& P) { P.SetVisibility(false); }, [](APlayerCharacter& P) { P.SetVisibility(true); }},
		{TEXT("not collidable"), [](APlayerCharacter& P) { P.SetCollision(false); }, [](APlayerCharacter& P) { P.SetCollision(true); }},
		// Dead, or a spectator while the level generates: the capsule is out of its default profile.
		{TEXT("dead"), [](APlayerCharacter& P) { P.GetCapsuleComponent()->SetCollisionProfileName(TEXT("PlayerDead")); },
			[](APlayerCharacter& P) { P.GetCapsuleComponent()->SetCollisionProfileName(TEXT("Player")); P.SetCollision(true); }},
	};
	ESuitType Next = ESuitType::DLC_Tactical;
	for (const FCase& Case : Cases)
	{
		Case.Block(*Character);
		Character->RequestSuit(Next);
		Frame(3);
		EXPECT_NE(Character->GetCurrentSuitType(), Next) << Case.Name;
		EXPECT_EQ(FPlayerCharacterTestAccess::GetRequestedSuitType(*Character), Next) << Case.Name;
		Case.Unblock(*Character);
		EXPECT_EQ(Character->GetCurrentSuitType(), Next) << Case.Name << ": worn as soon as it may be";
		Next = Next == ESuitType::DLC_Tactical ? ESuitType::Default : ESuitType::DLC_Tactical;
	}
}

// A suit without its body mesh is not worn, with one warning however often it is offered; a
// material parameter goes to the body, the attachments or both.
TEST_F(FPlayerSuitTest, ASuitWithoutABodyIsRefusedWithOneWarningAndParametersReachTheChosenMeshes)
{
	UPlayerSuitData* Broken = NewObject<UPlayerSuitData>(GetTransientPackage(), TEXT("DA_Broken"));
	FCapturedLog Log(TEXT("LogPlayerSuit"));
	EXPECT_FALSE(Character->ApplySuitToPlayer(ESuitType::DLC_Prototype, Broken));
	EXPECT_FALSE(Character->ApplySuitToPlayer(ESuitType::DLC_Prototype, Broken));
	EXPECT_EQ(Log.CountLinesWith("has no body mesh"), 1);
	EXPECT_EQ(Character->GetCurrentSuitType(), ESuitType::None);

	Character->RequestSuit(ESuitType::DLC_Tactical);
	Frame(2);
	ASSERT_EQ(Character->AttachmentMeshComps.Num(), 1);
	const auto Damage = [](UMeshComponent* Mesh) {
		const UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Mesh->GetMaterial(0));
		return Instance != nullptr ? Instance->K2_GetScalarParameterValue(TEXT("Damage")) : -1.f;
	};
	Character->SetPlayerMaterialParam(EPlayerMeshTypes::Attachments, TEXT("Damage"), EMaterialParamType::Scalar, 0.5f, FVector::ZeroVector, FLinearColor(), nullptr);
	EXPECT_EQ(Damage(Character->GetMesh()), -1.f) << "the body untouched";
	EXPECT_EQ(Damage(Character->AttachmentMeshComps[0]), 0.5f);
	Character->SetPlayerMaterialParam(EPlayerMeshTypes::All, TEXT("Damage"), EMaterialParamType::Scalar, 0.75f, FVector::ZeroVector, FLinearColor(), nullptr);
	EXPECT_EQ(Damage(Character->GetMesh()), 0.75f);
	EXPECT_EQ(Damage(Character->AttachmentMeshComps[0]), 0.75f);
	Character->SetPlayerMaterialParam(EPlayerMeshTypes::Body, TEXT("Tint"), EMaterialParamType::Vector4, 0.f, FVector::ZeroVector, FLinearColor(1.f, 0.f, 0.f, 0.5f), nullptr);
	EXPECT_EQ(Cast<UMaterialInstanceDynamic>(Character->GetMesh()->GetMaterial(0))->K2_GetVectorParameterValue(TEXT("Tint")), FLinearColor(1.f, 0.f, 0.f, 0.5f));
	Character->SetPlayerMaterialParam(EPlayerMeshTypes::All, TEXT("Tint"), static_cast<EMaterialParamType>(7), 0.f, FVector::ZeroVector, FLinearColor(), nullptr);
	Character->SetPlayerMaterialParam(EPlayerMeshTypes::All, TEXT("Tint"), static_cast<EMaterialParamType>(7), 0.f, FVector::ZeroVector, FLinearColor(), nullptr);
	EXPECT_EQ(Log.CountLinesWith("of unknown type"), 1);
}

// The partner's copy wears its owner's suit as "Quillark.Player.RemotePlayerSuitType" says and
// gets a capsule, 20 thinner than its own, that keeps the camera out of it; the setup runs once.
TEST_F(FPlayerSuitTest, ThePartnersCopyWearsTheSuitTheConsoleVariableChoosesAndBlocksTheCamera)
{
	struct FCase
	{
		int32 Setting;
		ESuitType Worn;
		ESuitType Requested;
	};
	const FCase Cases[] = {
		{2, ESuitType::DLC_Tactical, ESuitType::DLC_Tactical_Remote},
		{2, ESuitType::DLC_Prototype, ESuitType::DLC_Prototype_Remote},
		{2, ESuitType::Default, ESuitType::Default_Remote},
		{3, ESuitType::DLC_Tactical, ESuitType::DLC_Tactical},
		{1, ESuitType::DLC_Tactical, ESuitType::Default_Remote},
		{0, ESuitType::DLC_Tactical, ESuitType::None},
	};
	IConsoleVariable* Setting = IConsoleManager::Get().FindConsoleVariable(TEXT("Quillark.Player.RemotePlayerSuitType"));
	ASSERT_NE(Setting, nullptr);
	for (const FCase& Case : Cases)
	{
		Setting->Set(Case.Setting);
		APlayerTestCharacter* Partner = SpawnCharacter(FVector(400.f, 0.f, 0.f));
		Partner->InitialSetupData = {true, Case.Worn};
		Partner->OnRep_InitialSetupData();
		EXPECT_EQ(FPlayerCharacterTestAccess::GetRequestedSuitType(*Partner), Case.Requested) << Case.Setting << " " << static_cast<int32>(Case.Worn);
		UCapsuleComponent* Blocker = Partner->RemotePlayerCameraBlocker;
		ASSERT_NE(Blocker, nullptr);
		EXPECT_FLOAT_EQ(Blocker->GetUnscaledCapsuleRadius(), Partner->GetCapsuleComponent()->GetUnscaledCapsuleRadius() - 20.f);
		EXPECT_FLOAT_EQ(Blocker->GetUnscaledCapsuleHalfHeight(), Partner->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight());
		EXPECT_EQ(Blocker->GetAttachParent(), Partner->GetMesh());
		EXPECT_EQ(Blocker->GetCollisionProfileName(), FName(TEXT("GameplayCameraBlocker")));
		Partner->OnRep_InitialSetupData();
		EXPECT_EQ(Partner->RemotePlayerCameraBlocker, Blocker) << "the setup runs once";
		Partner->Destroy();
	}
	Setting->Set(2);
	EXPECT_EQ(Character->RemotePlayerCameraBlocker, nullptr) << "the local player's own character";
}

// Two characters asking for one suit share one asset; it is let go only once neither wears nor
// awaits it, a destroyed character counting as gone.
TEST_F(FPlayerSuitTest, TwoCharactersShareOneSuitAndItGoesWhenBothHaveLeftIt)
{
	APlayerTestCharacter* Partner = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	Character->RequestSuit(ESuitType::DLC_Tactical);
	Partner->RequestSuit(ESuitType::DLC_Tactical);
	Frame(2);
	const FPlayerSuitAsset* Tactical = Manager->FindSuitAsset(ESuitType::DLC_Tactical);
	ASSERT_NE(Tactical, nullptr);
	EXPECT_EQ(Character->GetCurrentSuitType(), ESuitType::DLC_Tactical);
	EXPECT_EQ(Partner->GetCurrentSuitType(), ESuitType::DLC_Tactical);
	EXPECT_EQ(Tactical->AppliedPlayers.Num(), 2) << "one asset worn by both";
	UPlayerSuitData* Shared = Loaded(ESuitType::DLC_Tactical);
	ASSERT_NE(Shared, nullptr);

	Character->RequestSuit(ESuitType::Default);
	Frame(2);
	EXPECT_EQ(Loaded(ESuitType::DLC_Tactical), Shared) << "the partner still wears it";
	Partner->Destroy();
	Frame(1);
	EXPECT_TRUE(Tactical->AppliedPlayers.IsEmpty());
	EXPECT_EQ(Loaded(ESuitType::DLC_Tactical), nullptr) << "nobody left wearing it";
}

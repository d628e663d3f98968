#include "AutomationTestTypes.h"
#include "Components/SceneComponent.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Engine/CollisionProfile.h"
#include "Game/Automation/DebugCommandsManager.h"
#include "Game/Automation/GetActorInfo.h"
#include "Game/Automation/GetCurrentRoomInfo.h"
#include "Game/Automation/GetSystemInfo.h"
#include "Game/Automation/SetPositionBP.h"
#include "Game/Automation/SetRelPositionBP.h"
#include "Game/Automation/StartPlayerAI.h"
#include "Game/Automation/VQEAutomationActor.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "World/GameWorldTest.h"

namespace
{
	TSharedPtr<FJsonObject> Body(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object);
		return Object;
	}

	// A small world: the automation actor with its commands, and two actors to move and find.
	class FAutomationCommandTest : public FGameWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			FGameWorldTest::SetUp();
			FActorSpawnParameters Deferred;
			Deferred.bDeferConstruction = true;
			Automation = World->SpawnActor<AVQEAutomationActor>(Deferred);
			Automation->CreateDebugCommandManager();
			Automation->FinishSpawning(FTransform::Identity);
			Crate = SpawnMarker(TEXT("TestCrate"), FVector(100.f, 0.f, 0.f), FRotator(0.f, 30.f, 0.f));
			Barrel = SpawnMarker(TEXT("TestBarrel"), FVector(0.f, 500.f, 0.f), FRotator::ZeroRotator);
		}

		virtual UClass* GameInstanceClass() const override { return UAutomationTestGameInstance::StaticClass(); }
		virtual UClass* GameModeClass() const override { return AAutomationTestGameMode::StaticClass(); }

		AActor* SpawnMarker(const TCHAR* Name, const FVector& Location, const FRotator& Rotation)
		{
			FActorSpawnParameters Parameters;
			Parameters.Name = Name;
			AActor* Actor = World->SpawnActor<AActor>(Parameters);
			USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Root"));
			Actor->SetRootComponent(Root);
			Root->RegisterComponent();
			Actor->SetActorLocationAndRotation(Location, Rotation);
			return Actor;
		}

		template <class T>
		T* AddCommand()
		{
			// The actor began play: the component begins play as it registers.
			T* Command = NewObject<T>(Automation);
			Command->RegisterComponent();
			return Command;
		}

		// Runs one request through the registry: the reply object.
		TSharedPtr<FJsonObject> Run(const FString& Request)
		{
			return Body(Automation->GetDebugCommandManager()->ProcessCommand(Request));
		}

		AVQEAutomationActor* Automation = nullptr;
		AActor* Crate = nullptr;
		AActor* Barrel = nullptr;
	};
}

TEST_F(FAutomationCommandTest, CommandsRegisterAtBeginPlayAndTheFirstOfAClassStays)
{
	UGetActorInfo* First = AddCommand<UGetActorInfo>();
	UGetActorInfo* Second = AddCommand<UGetActorInfo>();
	EXPECT_EQ(First->parent, Automation);
	EXPECT_EQ(First->owner, Automation);
	DebugCommandsManager* Commands = Automation->GetDebugCommandManager();
	EXPECT_EQ(Commands->GetCommand(TEXT("GETACTORINFO")), static_cast<IDebugCommands_Interface*>(First));
	EXPECT_NE(Commands->GetCommand(TEXT("getactorinfo")), static_cast<IDebugCommands_Interface*>(Second));

	const TSharedPtr<FJsonObject> Found = Run(TEXT(R"({"Header":{},"Body":{"Command":"GetActorInfo","ActorName":"testcr"}})"));
	ASSERT_TRUE(Found.IsValid());
	EXPECT_TRUE(Found->GetBoolField(TEXT("Success")));
	const TArray<TSharedPtr<FJsonValue>>& Actors = Found->GetObjectField(TEXT("Body"))->GetArrayField(TEXT("Actors"));
	ASSERT_EQ(Actors.Num(), 1);
	const TSharedPtr<FJsonObject>& Actor = Actors[0]->AsObject();
	EXPECT_EQ(Actor->GetStringField(TEXT("name")), TEXT("TestCrate"));
	EXPECT_NEAR(Actor->GetObjectField(TEXT("position"))->GetNumberField(TEXT("x")), 100.0, 1e-3);
	EXPECT_NEAR(Actor->GetObjectField(TEXT("rotation"))->GetNumberField(TEXT("z")), 30.0, 1e-3);

	const TCHAR* Missing[] = {
		TEXT(R"({"Header":{},"Body":{"Command":"GetActorInfo","ActorName":"NoSuchActor"}})"),
		TEXT(R"({"Header":{},"Body":{"Command":"GetActorInfo","ActorName":""}})"),
		TEXT(R"({"Header":{},"Body":{"Command":"GetActorInfo"}})"),
	};
	for (const TCHAR* Request : Missing)
	{
		const TSharedPtr<FJsonObject> Reply = Run(Request);
		EXPECT_FALSE(Reply->GetBoolField(TEXT("Success"))) << Request;
		EXPECT_EQ(Reply->GetObjectField(TEXT("Body"))->GetStringField(TEXT("Command")), TEXT("GetActorInfo")) << Request;
		EXPECT_FALSE(Reply->GetObjectField(TEXT("Body"))->HasField(TEXT("Actors"))) << Request;
	}
}

TEST_F(FAutomationCommandTest, PositionCommandsMoveOnlyWhatTheyCanRead)
{
	AddCommand<USetPositionBP>();
	AddCommand<USetRelPositionBP>();
	struct FCase
	{
		const TCHAR* Request;
		bool bSuccess;
		FVector Location;
		float Yaw;
	};
	const FCase Cases[] = {
		{TEXT(R"({"Command":"SetActorPosition","ActorName":"TestCrate","Position":[1,2,3],"Rotation":[0,1,0]})"), true, FVector(1.f, 2.f, 3.f), 90.f},
		{TEXT(R"({"Command":"SetActorPosition","ActorName":"TestCrate","Position":"5,6,7"})"), true, FVector(5.f, 6.f, 7.f), 90.f},
		{TEXT(R"({"Command":"SetActorPosition","ActorName":"TestCrate"})"), false, FVector(5.f, 6.f, 7.f), 90.f},
		{TEXT(R"({"Command":"SetActorPosition","ActorName":"TestCrate","Position":[1e39,0,0]})"), false, FVector(5.f, 6.f, 7.f), 90.f},
		{TEXT(R"({"Command":"SetActorPosition","ActorName":"Nobody","Position":[0,0,0]})"), false, FVector(5.f, 6.f, 7.f), 90.f},
		{TEXT(R"({"Command":"SetActorRelativePosition","ActorName":"TestCrate","Position":[0,0,0]})"), true, FVector(5.f, 6.f, 7.f), 90.f},
		{TEXT(R"({"Command":"SetActorRelativePosition","ActorName":"TestCrate","Position":[10,0,-7],"Rotation":"1,0,0"})"), true, FVector(15.f, 6.f, 0.f), 0.f},
	};
	for (const FCase& Case : Cases)
	{
		const TSharedPtr<FJsonObject> Reply = Run(FString::Printf(TEXT(R"({"Header":{},"Body":%s})"), Case.Request));
		ASSERT_TRUE(Reply.IsValid()) << Case.Request;
		EXPECT_EQ(Reply->GetBoolField(TEXT("Success")), Case.bSuccess) << Case.Request;
		EXPECT_TRUE(Crate->GetActorLocation().Equals(Case.Location, 1e-3f)) << Case.Request << " at " << *Crate->GetActorLocation().ToString();
		EXPECT_NEAR(Crate->GetActorRotation().Yaw, Case.Yaw, 1e-3f) << Case.Request;
	}
	EXPECT_TRUE(Barrel->GetActorLocation().Equals(FVector(0.f, 500.f, 0.f))) << "only the named actor moves";
}

TEST_F(FAutomationCommandTest, StartPlayerAIWithoutAStateSwitchesTheAutoPilotOff)
{
	AddCommand<UStartPlayerAI>();
	struct FCase
	{
		const TCHAR* Body;
		bool bSuccess;
		bool bEnabled;
	};
	const FCase Cases[] = {
		{TEXT(R"({"Command":"StartPlayerAI","State":true})"), true, true},
		{TEXT(R"({"Command":"StartPlayerAI"})"), false, false},
		{TEXT(R"({"Command":"StartPlayerAI","State":true})"), true, true},
		{TEXT(R"({"Command":"StartPlayerAI","State":[true]})"), false, false},
	};
	for (const FCase& Case : Cases)
	{
		const TSharedPtr<FJsonObject> Reply = Run(FString::Printf(TEXT(R"({"Header":{},"Body":%s})"), Case.Body));
		EXPECT_EQ(Reply->GetBoolField(TEXT("Success")), Case.bSuccess) << Case.Body;
		EXPECT_EQ(APlayerCharacter::IsAutoPilotEnabled(), Case.bEnabled) << Case.Body;
	}
	APlayerCharacter::SetAutoPilotEnabled(false);
}

TEST_F(FAutomationCommandTest, RoomAndSceneInfoBeforeAnythingHappened)
{
	AddCommand<UGetCurrentRoomInfo>();
	AddCommand<UGetSystemInfo>();
	// The player stands in room 0 of a world without a level map: the room has no name to give.
	const TSharedPtr<FJsonObject> Unmapped = Run(TEXT(R"({"Header":{},"Body":{"Command":"GetCurrentRoomInfo"}})"));
	ASSERT_TRUE(Unmapped.IsValid());
	EXPECT_FALSE(Unmapped->GetBoolField(TEXT("Success")));
	EXPECT_EQ(Unmapped->GetObjectField(TEXT("Body"))->GetNumberField(TEXT("Index")), 0.0);
	EXPECT_EQ(Unmapped->GetObjectField(TEXT("Body"))->GetStringField(TEXT("Name")), TEXT("<Unknown>"));

	UProgressManager::Get(World)->Reset();
	const TSharedPtr<FJsonObject> Room = Run(TEXT(R"({"Header":{},"Body":{"Command":"GetCurrentRoomInfo"}})"));
	ASSERT_TRUE(Room.IsValid());
	EXPECT_TRUE(Room->GetBoolField(TEXT("Success"))) << "no room yet is an empty room, not a failure";
	const TSharedPtr<FJsonObject>& RoomBody = Room->GetObjectField(TEXT("Body"));
	EXPECT_EQ(RoomBody->GetNumberField(TEXT("Index")), -1.0);
	EXPECT_EQ(RoomBody->GetStringField(TEXT("Name")), TEXT("<Unknown>"));
	EXPECT_EQ(RoomBody->GetNumberField(TEXT("EnemyCount")), 0.0);
	EXPECT_TRUE(RoomBody->GetArrayField(TEXT("Enemies")).IsEmpty());
	EXPECT_TRUE(RoomBody->GetArrayField(TEXT("Doors")).IsEmpty());

	// An actor that never ticked has nothing smoothed yet; the two optional figures are left out.
	const TSharedPtr<FJsonObject> Scene = Run(TEXT(R"({"Header":{},"Body":{"Command":"getsceneinfo"}})"));
	const TSharedPtr<FJsonObject>& SceneBody = Scene->GetObjectField(TEXT("Body"));
	TArray<FString> Members;
	SceneBody->Values.GetKeys(Members);
	EXPECT_EQ(Members, (TArray<FString>{TEXT("Command"), TEXT("FPS"), TEXT("MS"), TEXT("RenderThreadTime"), TEXT("GameThreadTime"), TEXT("GPUFrameTime"), TEXT("FrameTime")}));
	EXPECT_EQ(SceneBody->GetNumberField(TEXT("FPS")), 0.0);
}

/*
 * Builds the fixture the weapon-script tests share: text given by a test is written to disk as a
 * script or bullet type under a temporary content folder, and the engine loads scripts back by
 * their /Game path. SetUp points the project's content folder there before it creates the world,
 * managers and owner, and TearDown undoes both. Compile and Run both go through LoadScript, and
 * one counter names all written files. Scripts and the world advance apart, through StepScripts
 * and TickWorld, so a test picks what moves.
 */
#include "WeaponScriptWorldTest.h"

#include "CommandScriptComponent.h"
#include "CommandScriptManager.h"
#include "Engine/CollisionProfile.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Weapons/WeaponCommandScriptParameters.h"
#include "GameFramework/Actor.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"

#include <cstring>

FCommandScriptToken TokI(int32 Value) { return FCommandScriptToken(Value); }
FCommandScriptToken TokF(float Value) { return FCommandScriptToken(Value); }
FCommandScriptToken TokV(float X, float Y, float Z) { return FCommandScriptToken(FVector(X, Y, Z)); }
FCommandScriptToken TokV4(float X, float Y, float Z, float W) { return FCommandScriptToken(FVector4(X, Y, Z, W)); }

// gtest finds this by argument lookup and uses it when a comparison fails. The token is shown in
// both readings, as an int and as four floats.
void PrintTo(const FCommandScriptToken& Token, std::ostream* Out)
{
	const FVector4 Floats = Token.ToVector4();
	*Out << "[int " << Token.ToInt() << " | " << Floats.X << ", " << Floats.Y << ", " << Floats.Z << ", " << Floats.W << "]";
}

namespace
{
	// Not reset between cases, so a name is not reused within a process and LoadClass cannot
	// return a class loaded earlier under the same path.
	int32 GScriptSerial = 0;
}

void FWeaponScriptWorldTest::SetUpTestSuite()
{
	ProcessNewlyLoadedUObjects();
	FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	UCollisionProfile::Get()->LoadProfileConfig();
}

void FWeaponScriptWorldTest::SetUp()
{
	// Read before it is replaced, because TearDown restores this value.
	PreviousContentDir = FPaths::ProjectContentDir();
	// One folder per process: ctest runs the cases side by side.
	ContentDir = FPaths::Combine(FString(UTF8_TO_TCHAR(::testing::TempDir().c_str())), FString::Printf(TEXT("WeaponScriptTest-%u"), FPlatformProcess::GetCurrentProcessId())) + TEXT("/");
	FPaths::SetProjectContentDir(ContentDir);
	World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("WeaponScriptTestMap"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	Scripts = World->SpawnActor<ACommandScriptManager>();
	Bullets = World->SpawnActor<ABulletManager>();
	Owner = World->SpawnActor<AActor>();
	OwnerComponent = NewObject<UCommandScriptComponent>(Owner, TEXT("Scripted"));
	// A plain actor has no root, and without one SetActorLocation below would have nothing to
	// move.
	Owner->SetRootComponent(OwnerComponent);
	OwnerComponent->RegisterComponent();
	Owner->SetActorLocation(FVector(100.f, 0.f, 50.f));
	Parameters = NewObject<UWeaponCommandScriptParameters>(Owner);
}

void FWeaponScriptWorldTest::TearDown()
{
	World->DestroyWorld(false);
	World = nullptr;
	// Collects what the destroyed world held before the content folder is switched back and
	// deleted.
	CollectGarbage(RF_NoFlags);
	FPaths::SetProjectContentDir(PreviousContentDir);
	IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
}

UClass* FWeaponScriptWorldTest::LoadScriptFile(const FString& Text, FString* OutFileName)
{
	const FString Name = FString::Printf(TEXT("WS_Test%d_%d"), FPlatformProcess::GetCurrentProcessId(), ++GScriptSerial);
	const FString File = ContentDir + TEXT("WeaponScripts/") + Name + TEXT(".cscript");
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(File), true);
	EXPECT_TRUE(FFileHelper::SaveStringToFile(Text, *File));
	// Filled before the load, so the caller has the path even when the class comes back null.
	if (OutFileName)
	{
		*OutFileName = File;
	}
	return LoadClass<UObject>(nullptr, *FString::Printf(TEXT("/Game/WeaponScripts/%s.%s_C"), *Name, *Name));
}

UClass* FWeaponScriptWorldTest::LoadScript(const FString& Body, FString* OutFileName)
{
	return LoadScriptFile(TEXT("Parent=/Script/Quillark.WeaponCommandScript\n") + Body, OutFileName);
}

TSharedPtr<const FCommandScriptData> FWeaponScriptWorldTest::Compile(const FString& Body)
{
	UClass* Class = LoadScript(Body);
	EXPECT_NE(Class, nullptr) << TCHAR_TO_UTF8(*Body);
	// EXPECT_NE records the failure but does not return, so null still has to be handled here.
	return Class ? Scripts->CompileScript(Class, FCommandScriptContext()) : nullptr;
}

FString FWeaponScriptWorldTest::MakeBulletType(float Speed, float LifeTime)
{
	const FString Name = FString::Printf(TEXT("BT_Test%d_%d"), FPlatformProcess::GetCurrentProcessId(), ++GScriptSerial);
	const FString File = ContentDir + TEXT("Bullets/") + Name + TEXT(".asset");
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(File), true);
	// At the default speed of 1000 and life of 10 a bullet covers about 10000 units, far below the
	// 100000 limit, so its life runs out first.
	EXPECT_TRUE(FFileHelper::SaveStringToFile(FString::Printf(TEXT("Begin Class Parent=/Script/Quillark.BulletType\n\tSpawnData=(Speed=%f,MaxLifeTime=%f,MaxDistance=100000.0,CollisionRadius=5.0)\nEnd Class\n"),
		Speed, LifeTime), *File));
	return FString::Printf(TEXT("/Game/Bullets/%s.%s_C"), *Name, *Name);
}

TSharedPtr<FWeaponCommandScriptRunner> FWeaponScriptWorldTest::Run(const FString& Body, uint32 Seed)
{
	UClass* Class = LoadScript(Body);
	EXPECT_NE(Class, nullptr) << TCHAR_TO_UTF8(*Body);
	if (!Class)
	{
		return nullptr;
	}
	// The cast is unchecked, so it relies on the weapon parent line that LoadScript puts before
	// Body.
	return StaticCastSharedPtr<FWeaponCommandScriptRunner>(Scripts->RunScript(Class, OwnerComponent, Parameters, Seed));
}

void FWeaponScriptWorldTest::StepScripts(int32 Steps, float DeltaTime)
{
	for (int32 Step = 0; Step < Steps; ++Step)
	{
		Scripts->TickOnce(1, DeltaTime, true, true);
		Scripts->EndTickOnce(1, DeltaTime);
	}
}

void FWeaponScriptWorldTest::TickWorld(int32 Frames, float DeltaTime)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, DeltaTime);
		// The engine loop that normally advances this does not run here; without it, code that
		// compares frame numbers would take all ticks for one frame.
		++GFrameCounter;
	}
}

TArray<FBulletInstance*> FWeaponScriptWorldTest::LiveBullets() const
{
	TArray<FBulletInstance*> Live;
	for (const auto& Bullet : Bullets->GetActiveBullets())
	{
		if (Bullet->IsAlive())
		{
			Live.Add(Bullet.Get());
		}
	}
	return Live;
}

#pragma once

#include "CoreMinimal.h"
#include "CommandScriptData.h"
#include "CommandScriptRunner.h"
#include "Engine/World.h"
#include "Game/Weapons/WeaponCommandScriptRunner.h"

#include <gtest/gtest.h>

class ABulletManager;
class ACommandScriptManager;
class AActor;
class UCommandScriptComponent;
class UWeaponCommandScriptParameters;

// Token makers for golden programs.
FCommandScriptToken TokI(int32 Value);
FCommandScriptToken TokF(float Value);
FCommandScriptToken TokV(float X, float Y, float Z);
FCommandScriptToken TokV4(float X, float Y, float Z, float W);
void PrintTo(const FCommandScriptToken& Token, std::ostream* Out);

/*
 * A world with the command-script and bullet managers and an owner (an actor whose root is a
 * script component at (100, 0, 50), facing +X), over a content folder of the test's own: scripts
 * written by a test load from it as "/Game/WeaponScripts/<Name>.<Name>_C". Scripts are stepped by
 * hand (StepScripts: one sub-step and its end) so bullets hold still unless a test ticks the world.
 */
class FWeaponScriptWorldTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite();
	virtual void SetUp() override;
	virtual void TearDown() override;

	// Writes a script file with the weapon-script parent line and Body; the class, or null.
	UClass* LoadScript(const FString& Body, FString* OutFileName = nullptr);
	// Writes a file of exactly Text (no parent line added) and loads it.
	UClass* LoadScriptFile(const FString& Text, FString* OutFileName = nullptr);
	TSharedPtr<const FCommandScriptData> Compile(const FString& Body);
	// A bullet type of that speed and life, as a content class; its path for scripts.
	FString MakeBulletType(float Speed = 1000.f, float LifeTime = 10.f);
	TSharedPtr<FWeaponCommandScriptRunner> Run(const FString& Body, uint32 Seed = 1);
	void StepScripts(int32 Steps = 1, float DeltaTime = 1.f / 60.f);
	void TickWorld(int32 Frames = 1, float DeltaTime = 1.f / 60.f);
	// Live bullets in spawn order.
	TArray<FBulletInstance*> LiveBullets() const;

	UWorld* World = nullptr;
	ABulletManager* Bullets = nullptr;
	ACommandScriptManager* Scripts = nullptr;
	AActor* Owner = nullptr;
	UCommandScriptComponent* OwnerComponent = nullptr;
	UWeaponCommandScriptParameters* Parameters = nullptr;
	FString ContentDir;

private:
	FString PreviousContentDir;
};

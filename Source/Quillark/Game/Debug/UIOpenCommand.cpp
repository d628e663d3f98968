// "Quillark.UI.Open <SystemMenu|PauseMenu>": opens a menu of the first local player's HUD, as its
// key would, once the game lets a menu open (the level booted, gameplay running). And the input
// scripts' "wait screen <ScreenName>": the named screen is the topmost one.

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Debug/BiomeBootWait.h"
#include "GameFramework/InputScriptConditions.h"
#include "HAL/IConsoleManager.h"
#include "Quillark.h"
#include "TimerManager.h"
#include "UI/CorvainHUD.h"
#include "ZRNScreenManager.h"
#include "ZRNScreenWidget.h"

namespace
{
// Asked for at start, the menu waits for gameplay: tried every tenth of a second, for 30 s at most.
constexpr float RetryInterval = 0.1f;
constexpr int32 MaxTries = 300;

bool OpenMenu(UWorld& World, bool bSystemMenu)
{
	ACorvainHUD* HUD = ACorvainHUD::Get(&World);
	return HUD != nullptr && (bSystemMenu ? HUD->OpenSystemMenu() : HUD->OpenPauseMenu());
}

void KeepTrying(UWorld& World, bool bSystemMenu, int32 TriesLeft)
{
	if (OpenMenu(World, bSystemMenu))
	{
		return;
	}
	if (TriesLeft <= 0)
	{
		UE_LOG(LogQuillark, Warning, TEXT("Quillark.UI.Open: the HUD opened no menu"));
		return;
	}
	FTimerHandle Handle;
	TWeakObjectPtr<UWorld> Weak(&World);
	World.GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateLambda([Weak, bSystemMenu, TriesLeft] {
		if (UWorld* Live = Weak.Get())
		{
			KeepTrying(*Live, bSystemMenu, TriesLeft - 1);
		}
	}), RetryInterval, false);
}

void OpenCommand(const TArray<FString>& Args, UWorld* World)
{
	const bool bSystemMenu = Args.Num() == 1 && Args[0].Equals(TEXT("SystemMenu"), ESearchCase::IgnoreCase);
	const bool bPauseMenu = Args.Num() == 1 && Args[0].Equals(TEXT("PauseMenu"), ESearchCase::IgnoreCase);
	if (World == nullptr || (!bSystemMenu && !bPauseMenu))
	{
		UE_LOG(LogQuillark, Warning, TEXT("Quillark.UI.Open: give SystemMenu or PauseMenu"));
		return;
	}
	BiomeBootWait::RunOnceBooted(*World, [bSystemMenu](UWorld& Live) { KeepTrying(Live, bSystemMenu, MaxTries); });
}

const FInputScriptConditions::FRegistration ScreenOnTop(TEXT("screen"), [](UWorld& World, const TArray<FString>& Words) {
	const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(&World);
	const UZRNScreenWidget* Top = Screens != nullptr ? Screens->GetTopmostScreen().Screen : nullptr;
	return Words.Num() == 1 && Top != nullptr && Top->GetScreenName() == FName(*Words[0]);
});

FAutoConsoleCommandWithWorldAndArgs UIOpenCommand(TEXT("Quillark.UI.Open"), TEXT("Opens the system menu or the pause menu of the first local player"),
	FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&OpenCommand), ECVF_Default);
} // namespace

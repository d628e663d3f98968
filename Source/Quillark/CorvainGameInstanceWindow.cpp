// The game instance's window: moves, viewport and back-buffer resizes and system resolution changes.
#include "CorvainGameInstance.h"

#include "CapabilityDetectBPLib.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/UnrealClient.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/GameUserSettings.h"
#include "Widgets/SWindow.h"

// The game window's moves and resizes, the system resolution and the renderer's back buffer:
// each keeps the saved and the engine's display settings in step with what the platform did.

namespace
{
	// Below this a window would hide under its own title bar after the move.
	constexpr float MinimumTitleBarOffset = 35.0f;

	UGameUserSettings* GetWindowUserSettings()
	{
		return GEngine ? GEngine->GetGameUserSettings() : nullptr;
	}

	void ReapplyMaxFramerateIfVSync(UGameUserSettings& Settings)
	{
		if (Settings.IsVSyncEnabled())
		{
			Settings.ApplyMaxFramerateSetting();
		}
	}
}

void UCorvainGameInstance::BindWindowMoveHandlers()
{
	const TSharedPtr<SWindow> Window = FSlateApplication::Get().GetActiveTopLevelWindow();
	if (!Window.IsValid())
	{
		return;
	}
	Window->SetOnWindowMoved(FOnWindowMoved::CreateUObject(this, &UCorvainGameInstance::HandleWindowMoved));
	Window->SetOnPostWindowMoved(FOnWindowMoved::CreateUObject(this, &UCorvainGameInstance::HandlePostWindowMoved));
}

void UCorvainGameInstance::HandleWindowMoved(const TSharedRef<SWindow>& Window)
{
	// During a monitor switch the platform reports intermediate moves; the requested position wins.
	if (SaveGame && SaveGame->PendingWindowPosition != FIntPoint::NoneValue && Window->HasNativeWindow())
	{
		Window->SetCachedScreenPosition(FVector2D(static_cast<float>(SaveGame->PendingWindowPosition.X), static_cast<float>(SaveGame->PendingWindowPosition.Y)));
	}
}

void UCorvainGameInstance::HandlePostWindowMoved(const TSharedRef<SWindow>& Window)
{
	UGameUserSettings* Settings = GetWindowUserSettings();
	if (!Settings)
	{
		return;
	}
	const FSlateRect Rect = Window->GetRectInScreen();
	Settings->SetWindowPosition(static_cast<int32>(Rect.Left), static_cast<int32>(Rect.Top));
	Settings->SaveSettings();
	ReapplyMaxFramerateIfVSync(*Settings);
}

void UCorvainGameInstance::HandleViewportResized(FViewport* Viewport, uint32 Unused)
{
	const TSharedPtr<SWindow> Window = FSlateApplication::Get().GetActiveTopLevelWindow();
	if (!SaveGame || !SaveGame->bOffsetWindowForTitleBar || !Window.IsValid())
	{
		return;
	}
	const float TitleBar = FMath::Max(Window->GetTitleBarSize() + Window->GetWindowBorderTop(), MinimumTitleBarOffset);
	const FVector2D Position = Window->GetPositionInScreen() + FVector2D(0.0f, TitleBar);
	Window->MoveWindowTo(Position);
	const FIntPoint NewPosition(static_cast<int32>(Position.X), static_cast<int32>(Position.Y));
	if (UGameUserSettings* Settings = GetWindowUserSettings())
	{
		Settings->SetWindowPosition(NewPosition.X, NewPosition.Y);
	}
	SaveGame->PendingWindowPosition = NewPosition;
	SaveGame->bOffsetWindowForTitleBar = false;
}

void UCorvainGameInstance::HandleSystemResolutionChanged(uint32 Width, uint32 Height)
{
	if (!SaveGame)
	{
		return;
	}
	const EQualityPreset Preset = UCapabilityDetectBPLib::GetOptimalQualityPreset();
	SaveGame->DefaultQualityPreset = Preset;
	SaveGame->MarkAsDirty(ESavePriority::High);
	UGameUserSettings* Settings = GetWindowUserSettings();
	if (!SaveGame->RecommendQualityPreset && Settings && Settings->OptimalQualityPresetCached != Preset)
	{
		Settings->OptimalQualityPresetCached = Preset;
	}
}

void UCorvainGameInstance::HandleBackBufferResized(void* BackBuffer)
{
	// A rebuilt back buffer may have lost HDR; this never switches it on.
	UpdateHDROutput(false);
}

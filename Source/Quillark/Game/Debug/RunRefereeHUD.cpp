// The run's HUD pictures: the screen at a local player's first entry into each combat room and
// at the run's end, named by the referee's frame, and the notice of a cleared room the HUD then
// shows.
#include "Game/Debug/RunReferee.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/UnrealClient.h"
#include "Engine/World.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Rendering/DrawElements.h"
#include "TimerManager.h"
#include "UI/CorvainHUD.h"

// Where each picture went: a line a picture, off by default (-LogCmds="RunShots Log").
DEFINE_LOG_CATEGORY_STATIC(RunShots, Warning, All);

void ARunReferee::ReadRunShotsOption()
{
	FString Value;
	if (!FParse::Value(FCommandLine::Get(), TEXT("RunShots="), Value))
	{
		return;
	}
	if (Value != TEXT("0") && Value != TEXT("1"))
	{
		UE_LOG(Run, Warning, TEXT("-RunShots=%s is neither 0 nor 1: the HUD pictures stay on"), *Value.Left(32));
		return;
	}
	bRunShots = Value == TEXT("1");
}

void ARunReferee::ScheduleRoomEntryShot(int32 RoomIndex)
{
	if (!bRunShots || RunMapPath.IsEmpty())
	{
		return;
	}
	// After the next frame's ticks, once the room's listeners (the minimap's pass among them)
	// have shown the entry: the timer set now runs at the end of this frame. A room is known to
	// be a combat room once it is game-ready, which it is by then.
	TWeakObjectPtr<ARunReferee> WeakThis(this);
	GetWorld()->GetTimerManager().SetTimerForNextTick([WeakThis, RoomIndex]() {
		if (ARunReferee* Referee = WeakThis.Get(); Referee != nullptr && Referee->GetWorld() != nullptr)
		{
			Referee->GetWorld()->GetTimerManager().SetTimerForNextTick([WeakThis, RoomIndex]() {
				ARunReferee* Later = WeakThis.Get();
				const FRoomRecord* Room = Later != nullptr ? Later->FindRoom(RoomIndex) : nullptr;
				if (Room != nullptr && Room->bCombat)
				{
					Later->TakeHUDShot();
				}
			});
		}
	});
}

void ARunReferee::TakeHUDShot()
{
	UGameViewportClient* Viewport = GEngine != nullptr ? GEngine->GameViewport : nullptr;
	if (!bRunShots || RunMapPath.IsEmpty() || Viewport == nullptr)
	{
		return;
	}
	const FString Path = PathForThisRun(FPaths::ConvertRelativePathToFull(FPaths::Combine(FPaths::GetPath(RunMapPath), FString::Printf(TEXT("HUD_%d.svg"), Frame))));
	Viewport->LayoutWidgets();
	FSlateWindowElementList Elements;
	Viewport->PaintWidgets(Elements);
	FString Error;
	if (!FScreenshotRequest::SavePicture(Path, Elements, Viewport->GetViewportSizeXY(), Error))
	{
		UE_LOG(Run, Error, TEXT("the HUD shot could not be written to %s: %s"), *Path, *Error);
		return;
	}
	// Named from the project's folder when it lies there, as the screenshots are.
	const FString Project = FPaths::ConvertRelativePathToFull(FPaths::ProjectDir());
	UE_LOG(RunShots, Log, TEXT("HUD shot %s"), Path.StartsWith(Project) ? *Path.Mid(Project.Len()) : *Path);
}

void ARunReferee::ShowRoomClearedNotice(int32 RoomIndex)
{
	ACorvainHUD::HUDShowNotificationMessage(this, FText::FromString(FString::Printf(TEXT("Room %d cleared"), RoomIndex)), false);
}

// The run's HUD pictures: the screen at each of the local player's room entries and at the end,
// and the notice of a cleared room the HUD then shows.
#include "Game/Debug/RunReferee.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/UnrealClient.h"
#include "Misc/Paths.h"
#include "Rendering/DrawElements.h"
#include "UI/CorvainHUD.h"

void ARunReferee::TakeHUDShot(const FString& Name)
{
	UGameViewportClient* Viewport = GEngine != nullptr ? GEngine->GameViewport : nullptr;
	if (RunMapPath.IsEmpty() || Viewport == nullptr)
	{
		return;
	}
	const FString Path = FPaths::ConvertRelativePathToFull(FPaths::Combine(FPaths::GetPath(RunMapPath), FString::Printf(TEXT("HUD_%s.svg"), *Name)));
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
	UE_LOG(Run, Log, TEXT("HUD shot %s"), Path.StartsWith(Project) ? *Path.Mid(Project.Len()) : *Path);
}

void ARunReferee::ShowRoomClearedNotice(int32 RoomIndex)
{
	ACorvainHUD::HUDShowNotificationMessage(this, FText::FromString(FString::Printf(TEXT("Room %d cleared"), RoomIndex)), false);
}

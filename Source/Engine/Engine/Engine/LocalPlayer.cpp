/*
 * Represents a player of this machine towards the game: it finds its game instance through its
 * outer, and its world through that. Logging in builds a URL with the nickname and platform id and
 * keeps the controller the world returns, whose camera later feeds the view projection. The
 * persistent id is read from disk once and then served from memory.
 */
#include "Engine/LocalPlayer.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/UnrealClient.h"
#include "GameFramework/PlayerController.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "Math/RotationMatrix.h"
#include "SceneView.h"

ULocalPlayer::ULocalPlayer() = default;

UGameInstance* ULocalPlayer::GetGameInstance() const
{
	return Cast<UGameInstance>(GetOuter());
}

UWorld* ULocalPlayer::GetWorld() const
{
	UGameInstance* GameInstance = GetGameInstance();
	return GameInstance != nullptr ? GameInstance->GetWorld() : nullptr;
}

int32 ULocalPlayer::GetLocalPlayerIndex() const
{
	UGameInstance* GameInstance = GetGameInstance();
	// Find compares pointers and changes nothing, so casting away const is harmless. A player the
	// game instance does not list also gets INDEX_NONE.
	return GameInstance != nullptr ? GameInstance->GetLocalPlayers().Find(const_cast<ULocalPlayer*>(this)) : INDEX_NONE;
}

bool ULocalPlayer::IsUniqueId(const FString& Id)
{
	if (Id.Len() != 32)
	{
		return false;
	}
	for (const TCHAR Character : Id)
	{
		if (!FChar::IsHexDigit(Character))
		{
			return false;
		}
	}
	return true;
}

FString ULocalPlayer::GetUniqueId() const
{
	if (!UniqueId.IsEmpty())
	{
		return UniqueId;
	}
	const FString Path = FPaths::ProjectSavedDir() / TEXT("LocalPlayerId.txt");
	FString Saved;
	if (FFileHelper::LoadFileToString(Saved, *Path))
	{
		Saved.TrimStartAndEndInline();
	}
	// Saved stays empty when the file could not be read and then fails the 32-digit test, so a
	// missing file and a damaged one take the same path to a new id. The Digits format used below
	// writes 32 hexadecimal digits, so the new id passes this test in the next session.
	if (IsUniqueId(Saved))
	{
		UniqueId = Saved;
		return UniqueId;
	}
	// A missing or damaged file gets a new id, written whole before it replaces the old one.
	UniqueId = FGuid::NewGuid().ToString(EGuidFormats::Digits);
	const FString Temporary = Path + TEXT(".tmp");
	if (FFileHelper::SaveStringToFile(UniqueId, *Temporary) && !IFileManager::Get().Move(*Path, *Temporary))
	{
		IFileManager::Get().Delete(*Temporary);
	}
	return UniqueId;
}

void ULocalPlayer::PlayerAdded(UGameInstance* InGameInstance, int32 InControllerId)
{
	SetControllerId(InControllerId);
}

APlayerController* ULocalPlayer::SpawnPlayActor(const FString& URL, FString& OutError, UWorld* InWorld)
{
	if (InWorld == nullptr || InWorld->IsNetMode(NM_Client))
	{
		OutError = TEXT("No world to spawn the player in");
		return nullptr;
	}
	FURL PlayerURL(nullptr, *URL, TRAVEL_Absolute);
	const FString Nickname = GetNickname();
	if (!Nickname.IsEmpty())
	{
		PlayerURL.AddOption(*FString::Printf(TEXT("Name=%s"), *Nickname));
	}
	const FUniqueNetIdRepl NetId = GetPreferredUniqueNetId();
	if (NetId.IsValid())
	{
		PlayerURL.AddOption(*FString::Printf(TEXT("UniqueNetId=%s"), *NetId.ToLoginOption()));
	}
	// A player outside the game instance's list has index -1, which would become 255 as a uint8;
	// it is sent as 0 instead.
	const int32 Index = GetLocalPlayerIndex();
	PlayerController = InWorld->SpawnPlayActor(this, ROLE_SimulatedProxy, PlayerURL, OutError, static_cast<uint8>(Index < 0 ? 0 : Index));
	return PlayerController;
}

bool ULocalPlayer::GetProjectionData(FViewport* Viewport, FSceneViewProjectionData& OutData) const
{
	const APlayerCameraManager* Camera = PlayerController != nullptr ? PlayerController->PlayerCameraManager : nullptr;
	const FIntPoint Size = Viewport != nullptr ? Viewport->GetSizeXY() : ViewportSize;
	// An empty viewport is refused here because the aspect below divides by its height.
	if (Camera == nullptr || Size.X <= 0 || Size.Y <= 0)
	{
		return false;
	}
	OutData.ViewOrigin = Camera->GetCameraLocation();
	// World forward, right and up become the view's Z, X and Y.
	const FMatrix Swizzle(FPlane(0.f, 0.f, 1.f, 0.f), FPlane(1.f, 0.f, 0.f, 0.f), FPlane(0.f, 1.f, 0.f, 0.f), FPlane(0.f, 0.f, 0.f, 1.f));
	// The transpose of a rotation is its inverse, so this turns world directions into camera
	// space. It holds no translation: a point must have ViewOrigin subtracted first.
	OutData.ViewRotationMatrix = FRotationMatrix(Camera->GetCameraRotation()).GetTransposed() * Swizzle;
	// A perspective with w = the depth ahead; the depth row is left out, as nothing is drawn.
	const float HalfFov = FMath::DegreesToRadians(FMath::Clamp(Camera->GetFOVAngle(), 1.f, 179.f) * 0.5f);
	// The clamp keeps the half angle between 0.5 and 89.5 degrees, so the tangent is neither zero
	// nor unbounded. At 90 degrees and 1920x1080, InvTan is 1 and the vertical scale about 1.78: a
	// point 1600 ahead and 900 up gets y = 1600 and w = 1600, the top edge.
	const float InvTan = 1.f / FMath::Tan(HalfFov);
	const float Aspect = static_cast<float>(Size.X) / static_cast<float>(Size.Y);
	OutData.ProjectionMatrix = FMatrix(FPlane(InvTan, 0.f, 0.f, 0.f), FPlane(0.f, InvTan * Aspect, 0.f, 0.f), FPlane(0.f, 0.f, 0.f, 1.f), FPlane(0.f, 0.f, 10.f, 0.f));
	return true;
}

// Screen projection of world locations through the local player's view.
#include "CorvainHelperLibrary.h"

#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "Math/Matrix.h"
#include "SceneView.h"

namespace
{
	// Maps world locations to screen coordinates running from -1 to 1 and tests whether they are
	// visible within those edges. The methods taking a player fetch its projection here and fail
	// without a local player; the matrix variants let a caller fetch the matrix once and test many
	// points.
	bool GetProjection(const APlayerController* Player, FSceneViewProjectionData& OutData)
	{
		const ULocalPlayer* LocalPlayer = IsValid(Player) ? Player->GetLocalPlayer() : nullptr;
		return LocalPlayer != nullptr && LocalPlayer->GetProjectionData(nullptr, OutData);
	}

	bool IsInside(const FVector2D& Position)
	{
		// The edges themselves count as outside.
		return Position.X > -1.f && Position.X < 1.f && Position.Y > -1.f && Position.Y < 1.f;
	}
}

bool UCorvainHelperLibrary::LocationToProjection(const APlayerController* Player, const FVector& WorldLocation, FVector2D& ProjectionPosition)
{
	FSceneViewProjectionData Data;
	if (!GetProjection(Player, Data) || !LocationToProjectionWithMatrix(Data.ComputeViewProjectionMatrix(), WorldLocation, ProjectionPosition))
	{
		// Zero is also the screen centre, so only the return value tells failure from a centred
		// point.
		ProjectionPosition = FVector2D::ZeroVector;
		return false;
	}
	return true;
}

bool UCorvainHelperLibrary::LocationToProjectionWithMatrix(const FMatrix& ViewProjectionMatrix, const FVector& WorldLocation, FVector2D& ProjectionPosition)
{
	const FVector4 Clip = ViewProjectionMatrix.TransformPosition(WorldLocation);
	// Points level with or behind the camera have no positive W, and dividing would mirror them
	// onto the screen. The negated test rejects NaN too. ProjectionPosition stays unwritten then.
	if (!(Clip.W > 0.f))
	{
		return false;
	}
	// A clip position with X 2, Y -1 and W 4 lands at (0.5, -0.25).
	ProjectionPosition = FVector2D(Clip.X / Clip.W, Clip.Y / Clip.W);
	return true;
}

bool UCorvainHelperLibrary::IsLocationOnScreen(const APlayerController* Player, const FVector& WorldLocation)
{
	FVector2D Position;
	return LocationToProjection(Player, WorldLocation, Position) && IsInside(Position);
}

bool UCorvainHelperLibrary::IsLocationOnScreenWithMatrix(const FMatrix& ViewProjectionMatrix, const FVector& WorldLocation)
{
	FVector2D Position;
	return LocationToProjectionWithMatrix(ViewProjectionMatrix, WorldLocation, Position) && IsInside(Position);
}

FMatrix UCorvainHelperLibrary::GetViewProjectionMatrix(const APlayerController* Player)
{
	FSceneViewProjectionData Data;
	if (!GetProjection(Player, Data))
	{
		// An all-zero matrix gives W = 0 for finite locations, so the matrix variants report them
		// as not projectable.
		FMatrix Zero;
		for (auto& Row : Zero.M)
		{
			for (float& Value : Row)
			{
				Value = 0.f;
			}
		}
		return Zero;
	}
	return Data.ComputeViewProjectionMatrix();
}

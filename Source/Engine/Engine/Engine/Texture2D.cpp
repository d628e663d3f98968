/*
 * Builds run-time textures with one zero-filled mip whose byte count follows from the size and
 * pixel format.
 */
#include "Engine/Texture2D.h"

#include "UObject/Package.h"

DEFINE_LOG_CATEGORY_STATIC(LogTexture, Log, All);

void* FByteBulkData::Lock(uint32 LockFlags)
{
	bLocked = true;
	// The pointer goes stale when Realloc resizes the array.
	return Bytes.GetData();
}

void FByteBulkData::Realloc(int64 NumBytes)
{
	Bytes.SetNumZeroed(static_cast<int32>(NumBytes));
}

int32 UTexture2D::GetBytesPerPixel(EPixelFormat Format)
{
	switch (Format)
	{
	case PF_B8G8R8A8:
	case PF_R8G8B8A8:
		return 4;
	case PF_G8:
		return 1;
	default:
		// 0 marks a format without a known size; CreateTransient refuses such formats.
		return 0;
	}
}

UTexture2D* UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const FName InName)
{
	if (InSizeX <= 0 || InSizeY <= 0 || InSizeX > MaxTextureSize || InSizeY > MaxTextureSize || GetBytesPerPixel(InFormat) == 0)
	{
		UE_LOG(LogTexture, Warning, TEXT("Invalid parameters specified for UTexture2D::CreateTransient(): %d x %d"), InSizeX, InSizeY);
		return nullptr;
	}
	UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage(), InName.IsNone() ? MakeUniqueObjectName(GetTransientPackage(), UTexture2D::StaticClass()) : InName, RF_Transient);
	Texture->PlatformData.SizeX = InSizeX;
	Texture->PlatformData.SizeY = InSizeY;
	Texture->PlatformData.PixelFormat = InFormat;
	FTexture2DMipMap& Mip = Texture->PlatformData.Mips.AddDefaulted_GetRef();
	Mip.SizeX = InSizeX;
	Mip.SizeY = InSizeY;
	// The product is computed in 64 bits. The largest case, 16384 x 16384 at 4 bytes, gives
	// 1073741824 bytes, which still fits the int32 count Realloc casts to.
	Mip.BulkData.Realloc(static_cast<int64>(InSizeX) * InSizeY * GetBytesPerPixel(InFormat));
	return Texture;
}

void UTexture2D::UpdateResource()
{
	++ResourceUpdates;
}

#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "Texture2D.generated.h"

UENUM()
enum EPixelFormat : int
{
	PF_Unknown,
	PF_B8G8R8A8,
	PF_R8G8B8A8,
	PF_G8,
};

enum EBulkDataLockFlags : uint32
{
	LOCK_READ_ONLY = 1,
	LOCK_READ_WRITE = 2,
};

// Bytes a texture mip holds: locked to read or write them, unlocked after.
class ENGINE_API FByteBulkData
{
public:
	void* Lock(uint32 LockFlags);
	const void* LockReadOnly() const { return Bytes.GetData(); }
	void Unlock() { bLocked = false; }
	bool IsLocked() const { return bLocked; }
	int64 GetBulkDataSize() const { return Bytes.Num(); }
	void Realloc(int64 NumBytes);

private:
	TArray<uint8> Bytes;
	bool bLocked = false;
};

struct ENGINE_API FTexture2DMipMap
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	FByteBulkData BulkData;
};

struct ENGINE_API FTexturePlatformData
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	EPixelFormat PixelFormat = PF_Unknown;
	TArray<FTexture2DMipMap> Mips;
};

/**
 * A 2D texture. Transient ones are made at run time with their pixels in mip 0 (CreateTransient,
 * then GetPlatformData()->Mips[0].BulkData). Nothing samples them here: UpdateResource only
 * counts the uploads; pictures of the screen read the mip's bytes.
 */
UCLASS(BlueprintType)
class ENGINE_API UTexture2D : public UTexture
{
	GENERATED_BODY()

public:
	static constexpr int32 MaxTextureSize = 16384;

	// A texture of InSizeX x InSizeY (each 1..MaxTextureSize) with zeroed pixels; null otherwise.
	static UTexture2D* CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat = PF_B8G8R8A8, const FName InName = NAME_None);

	int32 GetSizeX() const { return PlatformData.SizeX; }
	int32 GetSizeY() const { return PlatformData.SizeY; }
	EPixelFormat GetPixelFormat() const { return PlatformData.PixelFormat; }
	FTexturePlatformData* GetPlatformData() { return &PlatformData; }
	const FTexturePlatformData* GetPlatformData() const { return &PlatformData; }
	static int32 GetBytesPerPixel(EPixelFormat Format);

	virtual void UpdateResource();
	int32 GetResourceUpdateCount() const { return ResourceUpdates; }

	UPROPERTY(EditAnywhere, Category = "Texture")
	bool SRGB = true;

	UPROPERTY(EditAnywhere, Category = "Texture")
	bool bNoTiling = false;

	UPROPERTY(EditAnywhere, Category = "Texture")
	int32 LODGroup = 0;

	UPROPERTY(EditAnywhere, Category = "Texture")
	int32 CompressionSettings = 0;

	UPROPERTY(EditAnywhere, Category = "Texture")
	int32 Filter = 0;

private:
	FTexturePlatformData PlatformData;
	int32 ResourceUpdates = 0;
};

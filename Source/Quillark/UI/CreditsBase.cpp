#include "UI/CreditsBase.h"

#include "CorvainGameplayStatics.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

TArray<FString> UCreditsBase::GetCreditsData(ECreditsType CreditsType)
{
	const FString File = GetCreditsFile(CreditsType);
	return File.IsEmpty() ? TArray<FString>() : ReadCreditsLines(FPaths::Combine(FPaths::ProjectContentDir(), File));
}

int32 UCreditsBase::GetSKU_ID_BlueprintCallable() const
{
	return static_cast<int32>(UCorvainGameplayStatics::GetSKU());
}

FString UCreditsBase::GetCreditsFile(ECreditsType CreditsType)
{
	switch (CreditsType)
	{
	case ECreditsType::Base:
		return TEXT("RawData/Credits.txt");
	case ECreditsType::DLC:
		return TEXT("RawData/Credits_DLC.txt");
	case ECreditsType::PCBASE:
		return TEXT("RawData/Credits_PC.txt");
	case ECreditsType::PCDLC:
		return TEXT("RawData/Credits_DLC_PC.txt");
	}
	return FString();
}

// The size is checked before anything is read, and text holding a NUL character (a binary file,
// or UTF-16 without its mark) reads as none: the credits show nothing rather than garbage.
TArray<FString> UCreditsBase::ReadCreditsLines(const FString& Path)
{
	TArray<FString> Lines;
	const int64 Size = IFileManager::Get().FileSize(*Path);
	if (Size < 0 || Size > MaxCreditsFileSize)
	{
		return Lines;
	}
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *Path))
	{
		return Lines;
	}
	int32 Nul = INDEX_NONE;
	if (Text.FindChar(TEXT('\0'), Nul))
	{
		return Lines;
	}
	Text.ParseIntoArrayLines(Lines, true);
	return Lines;
}

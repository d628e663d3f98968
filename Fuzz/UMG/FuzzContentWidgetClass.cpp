// Feeds arbitrary text to the content loader as a user widget class, as the game loads its HUD
// layouts: nested widget blocks, slots, animations, bound widgets and blocks of another file's
// widget class (the content directory holds one, a bar, and one that places itself). A class
// that loads is made into a widget once, which copies its tree and the nested widgets' trees.
#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "Private/ContentAssetLoader.h"

#include <cstddef>
#include <cstdint>

namespace
{
	UWorld* GWorld = nullptr;
	int32 GNextName = 0;

	void WriteContent(const FString& Dir, const TCHAR* Name, const TCHAR* Text)
	{
		FFileHelper::SaveStringToFile(FString(Text), *(Dir + TEXT("Fuzz/") + Name + TEXT(".asset")));
	}
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	GLog->SetStdOutEnabled(false);
	const FString Dir = FString::Printf(TEXT("/tmp/FuzzContentWidgetClass-%u/"), FPlatformProcess::GetCurrentProcessId());
	IFileManager::Get().MakeDirectory(*(Dir + TEXT("Fuzz")), true);
	FPaths::SetProjectContentDir(Dir);
	WriteContent(Dir, TEXT("Bar"), TEXT("Begin Class Parent=/Script/UMG.UserWidget\n"
										 "  Begin Object Class=/Script/UMG.ProgressBar Name=Fill\n"
										 "    Percent=0.5\n"
										 "  End Object\n"
										 "End Class\n"));
	WriteContent(Dir, TEXT("Loop"), TEXT("Begin Class Parent=/Script/UMG.UserWidget\n"
										  "  Begin Object Class=/Script/UMG.CanvasPanel Name=Root\n"
										  "    Begin Object Class=/Game/Fuzz/Loop.Loop_C Name=Again\n"
										  "    End Object\n"
										  "  End Object\n"
										  "End Class\n"));
	GWorld = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FuzzWidgetMap"));
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > 65536)
	{
		return 0;
	}
	FString Text;
	FFileHelper::BufferToString(Text, Data, static_cast<int32>(Size));
	// Each class that loads keeps its name: every input gets a name of its own.
	const FString Name = FString::Printf(TEXT("Input%d"), GNextName++);
	UClass* Class = Cast<UClass>(UE::CoreUObject::Private::LoadContentAssetFromText(UClass::StaticClass(), TEXT("/Game/Fuzz/") + Name, Name + TEXT("_C"), Text, Name + TEXT(".asset")));
	if (Class != nullptr && Class->IsChildOf(UUserWidget::StaticClass()))
	{
		if (UUserWidget* Widget = CreateWidget<UUserWidget>(GWorld, Class))
		{
			Widget->MarkAsGarbage();
		}
	}
	return 0;
}

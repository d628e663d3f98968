// The class an actor open names, as a client finds it: a class of our content that the client
// has not loaded yet (its rooms stream in after the server's) is loaded from its file, while a
// path that could leave the content directory or names no file finds nothing.
#include "NetTestActor.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Net/RepLayout.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	class FNetClassPathTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			SavedContentDir = FPaths::ProjectContentDir();
			ContentDir = FPaths::Combine(FString(UTF8_TO_TCHAR(::testing::TempDir().c_str())),
				FString::Printf(TEXT("NetClassPathTest-%u"), FPlatformProcess::GetCurrentProcessId())) + TEXT("/");
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
			FPaths::SetProjectContentDir(ContentDir);
		}

		void TearDown() override
		{
			FPaths::SetProjectContentDir(SavedContentDir);
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
		}

		void WriteAsset(const FString& RelativePath, const FString& Text) const
		{
			const FString File = ContentDir + RelativePath;
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(File), true);
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *File));
		}

		FString SavedContentDir;
		FString ContentDir;
	};
}

TEST_F(FNetClassPathTest, AContentClassNotLoadedYetIsLoadedFromItsFile)
{
	WriteAsset(TEXT("Net/BP_LateActor.asset"), FString::Printf(TEXT("Begin Class Parent=%s\n\tArmor=7\nEnd Class\n"),
		*ANetTestActor::StaticClass()->GetPathName()));
	const FString Path = TEXT("/Game/Net/BP_LateActor.BP_LateActor_C");
	ASSERT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, *Path), nullptr) << "nothing loaded it before the open named it";

	UClass* Class = UE::Net::FindClassByPath(Path);
	ASSERT_NE(Class, nullptr);
	EXPECT_TRUE(Class->IsChildOf(ANetTestActor::StaticClass()));
	EXPECT_EQ(GetDefault<ANetTestActor>(Class)->Armor, 7);
	EXPECT_EQ(UE::Net::FindClassByPath(Path), Class) << "loaded once";
}

TEST_F(FNetClassPathTest, PathsWithoutAContentFileFindNothing)
{
	WriteAsset(TEXT("Net/NotAClass.asset"), TEXT("Begin Class Parent=/Script/Nowhere.Nothing\nEnd Class\n"));
	for (const TCHAR* Path : {TEXT("/Game/Net/Missing.Missing_C"), TEXT("/Game/../Outside.Outside_C"), TEXT("/Game/Net/NotAClass.NotAClass_C"),
		TEXT("/Script/Nowhere.Nothing"), TEXT("")})
	{
		SCOPED_TRACE(Path);
		EXPECT_EQ(UE::Net::FindClassByPath(Path), nullptr);
	}
}

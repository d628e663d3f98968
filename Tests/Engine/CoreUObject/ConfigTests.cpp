/*
 * Puts values into the configuration cache under a class's section, loads them into an object,
 * changes one and saves it back, checking that only properties marked for configuration take part.
 */
#include "ReflectionTestTypes.h"

#include "Misc/ConfigCacheIni.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(ObjectConfig, LoadsAndSavesConfigPropertiesInTheClassSection)
{
	const FString File = FString::Printf(TEXT("/tmp/CoreUObjectTests_%d.ini"), (int32)getpid());
	const TCHAR* Section = TEXT("/Script/CoreUObjectTests.TestConfigured");
	GConfig->SetString(Section, TEXT("Volume"), TEXT("9"), File);
	GConfig->SetArray(Section, TEXT("Names"), {TEXT("Ann"), TEXT("Bo")}, File);
	GConfig->SetString(Section, TEXT("Offset"), TEXT("(X=1,Y=2,Z=3)"), File);
	GConfig->SetString(Section, TEXT("NotConfig"), TEXT("7"), File);

	UTestConfigured* Object = NewObject<UTestConfigured>();
	Object->LoadConfig(nullptr, *File);
	EXPECT_EQ(Object->Volume, 9);
	ASSERT_EQ(Object->Names.Num(), 2);
	EXPECT_EQ(Object->Names[1], FString(TEXT("Bo")));
	EXPECT_EQ(Object->Offset, FVector(1.f, 2.f, 3.f));
	// The section says 7, yet the value stays at 1 because this property is not read from
	// configuration.
	EXPECT_EQ(Object->NotConfig, 1);

	// A value that does not read as the property's kind changes nothing.
	GConfig->SetString(Section, TEXT("Volume"), TEXT("loud"), File);
	Object->LoadConfig(nullptr, *File);
	EXPECT_EQ(Object->Volume, 9);

	Object->Volume = 3;
	Object->SaveConfig(*File);
	FString Saved;
	ASSERT_TRUE(GConfig->GetString(Section, TEXT("Volume"), Saved, File));
	EXPECT_EQ(Saved, FString(TEXT("3")));
	ASSERT_TRUE(GConfig->GetString(Section, TEXT("Offset"), Saved, File));
	EXPECT_EQ(Saved, FString(TEXT("(X=1.000000,Y=2.000000,Z=3.000000)")));
	// Holds if the key is absent or still reads 7; it fails only if saving wrote the object's 1.
	EXPECT_FALSE(GConfig->GetString(Section, TEXT("NotConfig"), Saved, File) && Saved == TEXT("1"));
	unlink(*File);
}

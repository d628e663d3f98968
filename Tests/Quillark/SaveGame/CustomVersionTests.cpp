/*
 * Looks up a registered custom version by its GUID alone and pins its number, 6, and its friendly
 * name.
 */
#include "CorvainCustomVersion.h"
#include "Serialization/CustomVersion.h"

#include <gtest/gtest.h>

TEST(CorvainCustomVersion, IsRegisteredWhileTheModuleIsLoaded)
{
	const FCustomVersion* Version = FCustomVersionContainer::GetRegistered().GetVersion(FGuid(0xB1D66F91, 0x096244F6, 0xB6BDC31B, 0x04B53C5B));
	ASSERT_NE(Version, nullptr);
	EXPECT_EQ(Version->Version, 6);
	EXPECT_EQ(Version->GetFriendlyName(), FName(TEXT("CorvainCustomVersion")));
}

#include "CoreMinimal.h"

#include <gtest/gtest.h>

TEST(StringTests, ComparisonIgnoresCaseButEqualsDoesNot)
{
	const FString Lower(TEXT("door"));
	EXPECT_TRUE(Lower == TEXT("DOOR"));
	EXPECT_FALSE(Lower.Equals(TEXT("DOOR")));
	EXPECT_TRUE(Lower.Equals(TEXT("DOOR"), ESearchCase::IgnoreCase));
}

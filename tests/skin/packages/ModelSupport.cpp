// The model comparison helpers of the model tests, built into this binary as well.
#include "../model/SkinTestSupport.cpp"
